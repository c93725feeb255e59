#!/usr/bin/env bash
# Builds the whole test suite once more with AddressSanitizer and UBSan
# (VEMORA_SANITIZE: clang, the dialog module included) into build-sanitize/
# (or $VEMORA_SANITIZE_BUILD_DIR) and runs every test there. Any finding
# ends the process it is found in and so fails its test: UBSan is built not
# to recover (see CMakeLists.txt), and leaks are reported when a process
# ends. Leaks inside system libraries are passed over through suppression
# files that name the library (tests/gui/lsan.supp); none is ever written
# for our own code.
#
# Called by scripts/test.sh after the normal build and tests; it assumes
# scripts/setup.sh has run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VEMORA_SANITIZE_BUILD_DIR:-build-sanitize}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEMORA_SANITIZE=ON -DVEMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

# Stack use after return and the order of static initialisers are checked
# too; a report carries its stack.
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --output-junit ctest-results.xml  # written in the build folder
python3 scripts/ctest_summary.py "$BUILD_DIR/ctest-results.xml" "$BUILD_DIR"
