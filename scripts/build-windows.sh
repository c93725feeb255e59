#!/usr/bin/env bash
# Builds the Windows release: vemora.exe and jgtool.exe for 64-bit (x64)
# and 32-bit (x86) Windows, cross-compiled with MinGW-w64, each packed by
# cpack with the examples and the guide for Windows users:
#   dist/vemora-VERSION-windows-x64.zip   (from build-win64/)
#   dist/vemora-VERSION-windows-x86.zip   (from build-win32/)
# and beside each its libraries for plug-in authors (the exchange and the
# multi-line library), built by the same compiler (the target sdk_archive,
# docs/library.md):
#   dist/vemora-sdk-VERSION-windows-x64.zip, -x86.zip
# The build folders are the ones scripts/test-windows.sh tests, so the zips
# hold the programs the tests ran; only the shipped programs are built
# here. The setup script runs first (as root it installs what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
WIN64_DIR=${VEMORA_WIN64_BUILD_DIR:-build-win64}
WIN32_DIR=${VEMORA_WIN32_BUILD_DIR:-build-win32}
mkdir -p dist
for pair in "x86_64:$WIN64_DIR" "i686:$WIN32_DIR"; do
  triple=${pair%%:*}
  dir=${pair#*:}
  # Packing must not build everything first: that would be every test as
  # well. The toolchain file by its absolute path, as scripts/test-windows.sh
  # gives it: the SDK tests of the same build folder hand it on to builds of
  # their own.
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-$triple.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  cmake --build "$dir" -j "$JOBS" --target vemora jgtool sdk_archive
  (cd "$dir" && cpack -G ZIP >/dev/null)
  cp "$dir"/package/vemora-*-windows-*.zip dist/
done
ls -l dist/*.zip
