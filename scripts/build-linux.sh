#!/usr/bin/env bash
# Builds the Linux packages from build/ (or $VEMORA_BUILD_DIR), as
# scripts/build-windows.sh does the Windows ones:
#   dist/vemora-VERSION-linux-x86_64.tar.gz      the programs (cpack)
#   dist/vemora-sdk-VERSION-linux-x86_64.tar.gz  the libraries for plug-in
#                                                authors (docs/library.md)
# Only what they hold is built (not the tests). The setup script runs first
# (as root it installs what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

BUILD_DIR=${VEMORA_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
targets=(vemora jgtool sdk_archive)
# The dialog's module, when the build has it.
if cmake --build "$BUILD_DIR" --target help | grep -q '\bvemora_gui\b'; then
  targets+=(vemora_gui)
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
(cd "$BUILD_DIR" && cpack -G TGZ >/dev/null)
mkdir -p dist
cp "$BUILD_DIR"/package/vemora-*-linux-*.tar.gz dist/
ls -l dist/*.tar.gz
