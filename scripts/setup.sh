#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need, from
# Debian 12 packages only. Safe to run any number of times.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfltk1.3-dev fonts-noto-cjk
  xvfb xdotool x11-utils imagemagick librsvg2-bin
  clang libclang-rt-14-dev python3
  # The Windows build: MinGW-w64 cross compilers (POSIX threads), wine to
  # run the 64-bit tests, GoogleTest's sources to build it for Windows.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 googletest locales
  # Wine's own fonts (Marlett draws the title bar's buttons of the Windows
  # dialog under wine).
  fonts-wine
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine runs the Windows tests with the Japanese ANSI code page, which it
# takes from the ja_JP.UTF-8 locale; without that locale on the system,
# file names outside ASCII cannot be made under wine.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
