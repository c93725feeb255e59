#!/usr/bin/env bash
# Runs a cross-built Windows program under wine:
#
#   scripts/wine-run.sh [--arch win64|win32] --prefix DIR PROGRAM.exe [ARGS...]
#   scripts/wine-run.sh [--arch win64|win32] --prefix DIR --init   (only set up the prefix)
#
# The Windows builds' CMAKE_CROSSCOMPILING_EMULATOR (cmake/toolchains/
# mingw-*.cmake), so ctest, gtest discovery and compare_outputs.py --runner
# go through it. DIR is the wine prefix, normally the build folder's
# wineprefix/; it is created on first use (once, under a lock, as parallel
# tests may all start at the same moment).
#
# --arch is the kind of Windows the prefix is: win64 (the default; wine64
# runs the x86_64 programs) or win32 (a 32-bit Windows; Debian's wine32
# runs the i686 programs). Without --arch, wine's own WINEARCH is taken
# when set. A prefix keeps the kind it was made with.
#
# Windows programs see the system as a Japanese Windows does: the ANSI code
# page is 932 (wine takes it from LC_ALL). Debian's wine loaders sit in
# wine's own folder, not on PATH. A wineserver kept alive across many runs
# (scripts/test-windows.sh starts one) saves its start-up on every run.
set -euo pipefail

prefix=""
arch=${WINEARCH:-win64}
while [ $# -ge 2 ]; do
  case "$1" in
    --prefix) prefix=$2 ;;
    --arch) arch=$2 ;;
    *) break ;;
  esac
  shift 2
done
init_only=false
if [ "${1:-}" = "--init" ]; then
  init_only=true
  shift
fi
if [ $# -eq 0 ] && ! $init_only; then
  echo "usage: $0 [--arch win64|win32] [--prefix DIR] PROGRAM.exe [ARGS...] | ... --init" >&2
  exit 2
fi

case "$arch" in
  win64) WINE=${VEMORA_WINE:-/usr/lib/wine/wine64}; package=wine64 ;;
  win32) WINE=${VEMORA_WINE:-/usr/lib/wine/wine}; package=wine32:i386 ;;
  *) echo "wine-run: unknown --arch $arch (win64 or win32)" >&2; exit 2 ;;
esac
if [ ! -x "$WINE" ]; then
  echo "wine-run: $WINE not found (install $package: scripts/setup.sh)" >&2
  exit 127
fi

export WINEPREFIX=${prefix:-${WINEPREFIX:-$HOME/.wine}}
export WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: they are never needed and would be offered for download.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=}
# Set for wine alone (env), as this shell has no such locale to switch to.
JAPANESE=(env LC_ALL=ja_JP.UTF-8)

# A prefix is ready once wineboot has finished in it (the marker is written
# after that); the first start takes several seconds.
ready="$WINEPREFIX/.vemora-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      if ! "${JAPANESE[@]}" "$WINE" wineboot --init >/dev/null 2>&1; then
        echo "wine-run: could not set up the wine prefix $WINEPREFIX" >&2
        exit 127
      fi
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX/.vemora-lock"
fi

if $init_only; then exit 0; fi
exec "${JAPANESE[@]}" "$WINE" "$@"
