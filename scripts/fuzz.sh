#!/usr/bin/env bash
# Runs the fuzz targets one after another, each until it has made
# RUNS executions or run SECONDS seconds, whichever comes first, at the
# lowest priority, and prints one line per target (executions, time,
# coverage) at the end. New inputs go to WORK/<target>/ (not into the
# repository's corpus; docs/fuzzing.md says how to merge them).
#
#   scripts/fuzz.sh [--build DIR] [--work DIR] [--seconds N] [--runs N] [TARGET...]
#
# Without targets, all of fuzz/targets.cmake's. The build folder must hold a
# fuzz build (docs/fuzzing.md, "Running"); a crash ends that target with its
# input saved as WORK/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
work=${TMPDIR:-/tmp}/vemora-fuzz
seconds=1800
runs=10000000
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  targets=(reader_fuzz util_convert_fuzz platform_text_fuzz settings_fuzz resend_fuzz preview_fuzz
           jgtool_args_fuzz table_file_fuzz entities_fuzz)
fi

# The dictionary and input size each target needs.
options_for() {
  case $1 in
    reader_fuzz|resend_fuzz|preview_fuzz) echo "-dict=fuzz/reader_fuzz.dict" ;;
    settings_fuzz) echo "-dict=fuzz/settings_fuzz.dict -max_len=8192" ;;
    jgtool_args_fuzz) echo "-dict=fuzz/jgtool_args_fuzz.dict" ;;
    table_file_fuzz) echo "-dict=fuzz/table_file_fuzz.dict -max_len=4096" ;;
    entities_fuzz) echo "-dict=fuzz/reader_fuzz.dict -max_len=65536 -timeout=1" ;;
    *) echo "" ;;
  esac
}

mkdir -p "$work"
status=0
for t in "${targets[@]}"; do
  exe=$build/fuzz/$t
  [ -x "$exe" ] || { echo "fuzz.sh: $exe is missing (a fuzz build in $build?)" >&2; exit 2; }
  mkdir -p "$work/$t"
  # shellcheck disable=SC2046
  if ! nice -n 19 "$exe" -runs="$runs" -max_total_time="$seconds" -close_fd_mask=3 \
      -print_final_stats=1 -artifact_prefix="$work/$t-" $(options_for "$t") \
      "$work/$t" "fuzz/corpus/$t" >"$work/$t.log" 2>&1; then
    status=1
    echo "$t: FAILED, see $work/$t.log" >&2
  fi
done

# One line per target from libFuzzer's final statistics.
for t in "${targets[@]}"; do
  log=$work/$t.log
  [ -f "$log" ] || continue
  execs=$(awk '/stat::number_of_executed_units:/ { print $2 }' "$log" | tail -n1)
  secs=$(awk '/Done [0-9]+ runs in/ { print $(NF-1) }' "$log" | tail -n1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | awk '{ print $2 }')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n1 | awk '{ print $2 }')
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -n1 | awk '{ print $2 }')
  printf '%-20s executions %10s  seconds %6s  edges %6s  features %7s  corpus %s\n' \
    "$t" "${execs:-?}" "${secs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}"
done
exit "$status"
