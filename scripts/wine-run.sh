#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64:
#
#   scripts/wine-run.sh --prefix DIR PROGRAM.exe [ARGS...]
#   scripts/wine-run.sh --prefix DIR --init     (only set up the prefix)
#
# The Windows build's CMAKE_CROSSCOMPILING_EMULATOR (cmake/toolchains/
# mingw-x86_64.cmake), so ctest, gtest discovery and compare_outputs.py
# --runner go through it. DIR is the wine prefix, normally the build
# folder's wineprefix/; it is created on first use (once, under a lock, as
# parallel tests may all start at the same moment).
#
# Windows programs see the system as a Japanese Windows does: the ANSI code
# page is 932 (wine takes it from LC_ALL). Debian's wine64 sits in wine's own
# folder, not on PATH. A wineserver kept alive across many runs
# (scripts/test-windows.sh starts one) saves its start-up on every run.
set -euo pipefail

prefix=""
if [ "${1:-}" = "--prefix" ] && [ $# -ge 2 ]; then
  prefix=$2
  shift 2
fi
init_only=false
if [ "${1:-}" = "--init" ]; then
  init_only=true
  shift
fi
if [ $# -eq 0 ] && ! $init_only; then
  echo "usage: $0 [--prefix DIR] PROGRAM.exe [ARGS...] | [--prefix DIR] --init" >&2
  exit 2
fi

WINE=${VEMORA_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$WINE" ]; then
  echo "wine-run: $WINE not found (install wine64: scripts/setup.sh)" >&2
  exit 127
fi

export WINEPREFIX=${prefix:-${WINEPREFIX:-$HOME/.wine}}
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
