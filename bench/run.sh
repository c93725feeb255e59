#!/usr/bin/env bash
# Runs every benchmark executable of a build (builds nothing) and prints, for
# each topic, the time of our code beside its baseline measured in the same run:
#
#   Topic: ours X ms, baseline Y ms, ratio R
#
# Benchmarks come in pairs named <Topic>_ours and <Topic>_baseline. Each is
# repeated (BENCH_REPETITIONS, default 5) in random interleaved order, so that
# both sides see the same machine load, and the fastest repetition counts.
# Times are CPU times of the benchmark thread (steadier on a shared machine),
# except for benchmarks that time themselves (manual time, e.g. the run of a
# child process, which the benchmark thread only waits for): their own time.
# Usage: bench/run.sh [build-dir]   (default: build). Needs python3.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
min_time="${BENCH_MIN_TIME:-0.2}"
repetitions="${BENCH_REPETITIONS:-5}"

shopt -s nullglob
exes=("$build"/bench/*_bench)
if [ ${#exes[@]} -eq 0 ]; then
  echo "no benchmark executables in $build/bench (build first)" >&2
  exit 1
fi

for exe in "${exes[@]}"; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  json="$("$exe" --benchmark_format=json --benchmark_min_time="$min_time" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true 2>/dev/null)" ||
    echo "($(basename "$exe") exited with status $?)"
  python3 -c '
import json, sys
raw = sys.stdin.read()
try:
    data = json.loads(raw)
except ValueError:
    # Not a Google Benchmark JSON report: show what the executable printed.
    print("(no JSON report; its own output follows)")
    print(raw.rstrip())
    sys.exit(0)
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
times, order = {}, []
for b in data.get("benchmarks", []):
    if b.get("run_type", "iteration") != "iteration":
        continue
    name = b.get("run_name", b["name"]).split("/")[0]
    for role in ("_ours", "_baseline"):
        if name.endswith(role):
            topic = name[: -len(role)]
            if topic not in order:
                order.append(topic)
            key = "real_time" if "/manual_time" in b.get("run_name", b["name"]) else "cpu_time"
            ms = b[key] * to_ms[b.get("time_unit", "ns")]
            side = times.setdefault(topic, {})
            side[role[1:]] = min(ms, side.get(role[1:], ms))
if not order:
    print("(no <Topic>_ours / <Topic>_baseline pairs)")
for topic in sorted(order):
    t = times[topic]
    if "ours" in t and "baseline" in t:
        print("%s: ours %.3f ms, baseline %.3f ms, ratio %.2f" % (topic, t["ours"], t["baseline"], t["ours"] / t["baseline"]))
    else:
        print("%s: unpaired (%s)" % (topic, ", ".join("%s %.3f ms" % kv for kv in t.items())))
' <<<"$json"
done
