#!/usr/bin/env bash
# Cross-builds the Windows programs and runs their tests under wine:
#   build-win64/  x86_64: every target, then the whole unit suite through
#                 ctest under wine64
#   build-win32/  i686: the shipped programs (vemora.exe, jgtool.exe), built
#                 and linked only: this machine runs no 32-bit Windows code
# then packs both into dist/ as scripts/build-windows.sh does (the programs
# are built already, so that is quick). Release builds: the tests run the
# programs as they ship. Set VEMORA_SKIP_I686=1 to leave out the 32-bit
# build and the packing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
WIN64_DIR=${VEMORA_WIN64_BUILD_DIR:-build-win64}
WIN32_DIR=${VEMORA_WIN32_BUILD_DIR:-build-win32}

cmake -S . -B "$WIN64_DIR" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVEMORA_BUILD_TESTS=ON >/dev/null
cmake --build "$WIN64_DIR" -j "$JOBS"

# One wine prefix in the build folder, set up before the tests (its first
# start takes several seconds), and one wineserver for the whole run, so
# that no test pays for starting it.
export WINEPREFIX="$PWD/$WIN64_DIR/wineprefix"
scripts/wine-run.sh --prefix "$WINEPREFIX" --init
/usr/lib/wine/wineserver -p 2>/dev/null || true  # fails when one already runs for the prefix
# Wine's own background processes (services.exe and the like) start with
# the first program and inherit its standard output and error. Were that a
# test, ctest would wait for them to end before it counted the test as
# finished, which is after the whole run. A program of no interest (cmd.exe,
# waiting on a pipe that this script holds open) starts them instead,
# writing nowhere, and keeps them running until the end.
exec 8> >(exec scripts/wine-run.sh --prefix "$WINEPREFIX" cmd.exe >/dev/null 2>&1)
# One program run to its end before the tests, so that wine has finished
# starting (and, after an update, refreshing the prefix) before ctest lists
# the tests with a time limit.
scripts/wine-run.sh --prefix "$WINEPREFIX" cmd.exe /c exit >/dev/null 2>&1 </dev/null
stop_wine() {
  exec 8>&-
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap stop_wine EXIT
# Now and then (about one run in ten here) wine fails to start one of the
# several hundred programs, which then ends without a line of output: a
# failed test is run once more, and both attempts stay in the output.
ctest --test-dir "$WIN64_DIR" --output-on-failure -j "$JOBS" --repeat until-pass:2
stop_wine
trap - EXIT

if [ "${VEMORA_SKIP_I686:-0}" != 1 ]; then
  VEMORA_WIN64_BUILD_DIR=$WIN64_DIR VEMORA_WIN32_BUILD_DIR=$WIN32_DIR bash scripts/build-windows.sh
fi

# --- SDK archives ----------------------------------------------------------
# The sample plug-in built against each SDK zip that build-windows.sh left in
# dist/, unpacked as its user unpacks it (build and link only: the x64 one
# also runs under wine in ctest, test sdk_sample).
if [ "${VEMORA_SKIP_I686:-0}" != 1 ]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN64_DIR/CMakeCache.txt")
  for pair in "x86_64:x64" "i686:x86"; do
    bash tests/sdk/sdk_test.sh archive "dist/vemora-sdk-$version-windows-${pair#*:}.zip" \
      "$WIN64_DIR/sdk-archive-${pair#*:}" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-${pair%%:*}.cmake"
  done
fi
# --- end SDK archives ------------------------------------------------------
