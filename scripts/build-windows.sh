#!/usr/bin/env bash
# Builds the Windows release: vemora.exe and jgtool.exe for 64-bit (x64)
# and 32-bit (x86) Windows, cross-compiled with MinGW-w64, each packed by
# cpack with the examples and the guide for Windows users:
#   dist/vemora-VERSION-windows-x64.zip
#   dist/vemora-VERSION-windows-x86.zip
# Run scripts/setup.sh first (as root), or let this script run it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
mkdir -p dist
for arch in x86_64:x64 i686:x86; do
  triple=${arch%%:*}
  name=${arch##*:}
  dir=build-release-$name
  # Release builds of the shipped programs only (no tests), stripped by cpack.
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/mingw-$triple.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVEMORA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$dir" -j "$JOBS" --target vemora jgtool
  (cd "$dir" && cpack -G ZIP >/dev/null)
  cp "$dir"/package/vemora-*-windows-"$name".zip dist/
done
ls -l dist/*.zip
