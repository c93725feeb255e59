#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd "${VEMORA_BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)")

# ---- Sanitizers ---------------------------------------------------------------
# The whole suite once more under AddressSanitizer and UBSan, in its own
# build folder (scripts/test-sanitize.sh).
bash scripts/test-sanitize.sh
