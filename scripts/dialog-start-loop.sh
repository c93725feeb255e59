#!/usr/bin/env bash
# Starts the settings dialog many times on one private X server (Xvfb, as
# the tests start it: tests/gui/xvfb.sh) and counts the starts that fail.
# A poller looks for the window while the dialog starts, as the dialog
# tests do; each dialog is closed with Esc once its window is there. Not
# part of the test suite: it takes a few minutes.
#
#   scripts/dialog-start-loop.sh [BUILD_DIR] [COUNT]    (default: build, 200)
#
# Prints one line per failed start and a summary; exits 1 when any failed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
count=${2:-200}
exe="$build/app/vemora"
module="$build/app/vemora-gui.so"
[ -x "$exe" ] && [ -f "$module" ] || { echo "build vemora and vemora_gui into $build first" >&2; exit 2; }

# shellcheck source=tests/gui/xvfb.sh
. "$root/tests/gui/xvfb.sh"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (scripts/setup.sh)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-start-loop.XXXXXX")
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "$xvfb_error" >&2; exit 2; }
mkdir "$work/app"
cp "$exe" "$work/app/vemora"
cp "$module" "$work/app/vemora-gui.so"

failures=0
for i in $(seq "$count"); do
  (cd "$work/app" && exec ./vemora) >"$work/app.log" 2>&1 &
  app_pid=$!
  win=""
  for _ in $(seq 200); do
    win=$(timeout 2 xdotool search --onlyvisible --name '^Vemora' 2>/dev/null | head -n1) || true
    [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -n "$win" ]; then
    timeout 5 xdotool key --window "$win" Escape >/dev/null 2>&1 || true
    for _ in $(seq 100); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.05
    done
  fi
  if kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if [ -z "$win" ]; then
    failures=$((failures + 1))
    echo "start $i: no window ($(tr '\n' ' ' <"$work/app.log"))"
  fi
done
echo "$count starts, $failures failed"
[ "$failures" -eq 0 ]
