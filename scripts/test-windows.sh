#!/usr/bin/env bash
# Cross-builds the Windows programs, every target with the tests, and runs
# the tests of both builds under wine, the same way:
#   build-win64/  x86_64, under wine64, in a prefix that is a 64-bit Windows
#   build-win32/  i686, under Debian's 32-bit wine (wine32), in a prefix
#                 that is a 32-bit Windows
# For each, ctest runs the whole unit suite in the build's wineprefix/, with
# one wineserver kept up for the run and a failed test tried once more
# (wine now and then fails to start a program), and the dialog tests (label
# wine-gui, each on its own X server) in its wineprefix-gui/; the tests that
# were skipped are listed afterwards with their reasons. Then both are
# packed into dist/ as scripts/build-windows.sh does (the programs are
# built already, so that is quick). Release builds: the tests run the
# programs as they ship.
#
# 32-bit wine needs a kernel that runs 32-bit Linux programs. Where it runs
# none (some virtual machines), the i686 tests are skipped, with that
# reason printed, and only the shipped i686 programs are built.
# VEMORA_SKIP_I686=1 leaves out the 32-bit build, its tests and the packing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
WIN64_DIR=${VEMORA_WIN64_BUILD_DIR:-build-win64}
WIN32_DIR=${VEMORA_WIN32_BUILD_DIR:-build-win32}

# windows_build DIR TRIPLE: every target of the build, the tests included.
# The toolchain file by its absolute path: the SDK tests hand it on to
# builds in folders of their own.
windows_build() {
  cmake -S . -B "$1" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-$2.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVEMORA_BUILD_TESTS=ON >/dev/null
  cmake --build "$1" -j "$JOBS"
}

stop_wine() {
  exec 8>&-
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}

# windows_tests DIR ARCH: the build's ctest run under wine (ARCH is the
# prefix's kind, win64 or win32, as scripts/wine-run.sh takes it).
windows_tests() {
  local dir=$1 arch=$2 status=0
  # One wine prefix in the build folder, set up before the tests (its first
  # start takes several seconds), and one wineserver for the whole run, so
  # that no test pays for starting it.
  export WINEPREFIX="$PWD/$dir/wineprefix"
  local wine_run=(scripts/wine-run.sh --arch "$arch" --prefix "$WINEPREFIX")
  "${wine_run[@]}" --init
  /usr/lib/wine/wineserver -p 2>/dev/null || true  # fails when one already runs for the prefix
  # Wine's own background processes (services.exe and the like) start with
  # the first program and inherit its standard output and error. Were that a
  # test, ctest would wait for them to end before it counted the test as
  # finished, which is after the whole run. A program of no interest
  # (cmd.exe, waiting on a pipe that this script holds open) starts them
  # instead, writing nowhere, and keeps them running until the end.
  exec 8> >(exec "${wine_run[@]}" cmd.exe >/dev/null 2>&1)
  # One program run to its end before the tests, so that wine has finished
  # starting (and, after an update, refreshing the prefix) before ctest
  # lists the tests with a time limit.
  "${wine_run[@]}" cmd.exe /c exit >/dev/null 2>&1 </dev/null
  trap stop_wine EXIT
  # Now and then (about one run in ten here) wine fails to start one of the
  # several hundred programs, which then ends without a line of output: a
  # failed test is run once more, and both attempts stay in the output.
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --repeat until-pass:2 \
    --output-junit ctest-results.xml || status=$?
  stop_wine
  trap - EXIT
  python3 scripts/ctest_summary.py "$dir/ctest-results.xml" "$dir"
  return "$status"
}

windows_build "$WIN64_DIR" x86_64
windows_tests "$WIN64_DIR" win64

if [ "${VEMORA_SKIP_I686:-0}" != 1 ]; then
  # 32-bit wine needs a kernel that runs 32-bit Linux programs. Some virtual
  # machines have none (there the loader fails with "Exec format error"):
  # the i686 tests cannot run at all, so only the shipped programs are
  # built, and the reason is printed as the tests' skip.
  if wine32_error=$({ /usr/lib/wine/wine --version; } 2>&1 >/dev/null); then
    windows_build "$WIN32_DIR" i686
    windows_tests "$WIN32_DIR" win32
  else
    echo "SKIPPED: the i686 tests under wine: this machine cannot start 32-bit wine:"
    echo "  ${wine32_error##*$'\n'}"
  fi
  VEMORA_WIN64_BUILD_DIR=$WIN64_DIR VEMORA_WIN32_BUILD_DIR=$WIN32_DIR bash scripts/build-windows.sh
fi

# --- SDK archives ----------------------------------------------------------
# The sample plug-ins built against each SDK zip that build-windows.sh left
# in dist/, unpacked as its user unpacks it (build and link only: the x64
# ones also run under wine in ctest, tests sdk_sample and sdk_offset).
if [ "${VEMORA_SKIP_I686:-0}" != 1 ]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN64_DIR/CMakeCache.txt")
  for pair in "x86_64:x64" "i686:x86"; do
    bash tests/sdk/sdk_test.sh archive "dist/vemora-sdk-$version-windows-${pair#*:}.zip" \
      "$WIN64_DIR/sdk-archive-${pair#*:}" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-${pair%%:*}.cmake"
  done
fi
# --- end SDK archives ------------------------------------------------------
