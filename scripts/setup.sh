#!/usr/bin/env bash
# Installs what the project needs, from Debian 12 packages only. Safe to run
# any number of times: only what is missing is installed.
#
#   scripts/setup.sh            everything: the build, the tests, the
#                               benchmarks, both Windows builds and wine to
#                               run their tests (64-bit and 32-bit)
#   scripts/setup.sh --example  only what scripts/run-example.sh needs: the
#                               compilers, CMake, FLTK for the dialog module
#                               and rsvg-convert for the picture
set -euo pipefail

EXAMPLE_PACKAGES=(
  build-essential cmake
  libfltk1.3-dev
  librsvg2-bin
)

PACKAGES=(
  "${EXAMPLE_PACKAGES[@]}"
  pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
  xvfb xdotool x11-utils imagemagick
  clang libclang-rt-14-dev python3
  # The Windows build: MinGW-w64 cross compilers (POSIX threads), wine to
  # run the tests of both builds (wine64 for x86_64; wine32 from Debian's
  # i386 architecture for i686), GoogleTest's sources to build it for
  # Windows.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine32:i386 googletest locales
  # Wine's own fonts (Marlett draws the title bar's buttons of the Windows
  # dialog under wine).
  fonts-wine
)

example_only=false
case "${1:-}" in
  "") ;;
  --example) example_only=true ;;
  *) echo "usage: $0 [--example]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if $example_only; then
  PACKAGES=("${EXAMPLE_PACKAGES[@]}")
elif ! dpkg --print-foreign-architectures | grep -qx i386; then
  # wine32 is an i386 package: dpkg must take that architecture first (the
  # package lists are then fetched again below, as wine32:i386 is missing).
  $SUDO dpkg --add-architecture i386
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $example_only; then exit 0; fi

# Wine runs the Windows tests with the Japanese ANSI code page, which it
# takes from the ja_JP.UTF-8 locale; without that locale on the system,
# file names outside ASCII cannot be made under wine.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
