#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${VEMORA_BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --output-junit ctest-results.xml  # written in the build folder
python3 scripts/ctest_summary.py "$BUILD_DIR/ctest-results.xml" "$BUILD_DIR"

# --- Windows -------------------------------------------------------------
# Both Windows targets cross-built with MinGW-w64, each with its whole unit
# suite and dialog tests run under wine (scripts/test-windows.sh,
# docs/windows-build.md).
# VEMORA_SKIP_WINDOWS=1 leaves this part out.
if [ "${VEMORA_SKIP_WINDOWS:-0}" != 1 ]; then
  bash scripts/test-windows.sh
fi
# --- end Windows ---------------------------------------------------------

# ---- Sanitizers ---------------------------------------------------------------
# The whole suite once more under AddressSanitizer and UBSan, in its own
# build folder (scripts/test-sanitize.sh).
bash scripts/test-sanitize.sh
