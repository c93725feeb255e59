#!/usr/bin/env bash
# Runs a Windows program under wine on a private X server (Xvfb), both
# stopped afterwards, and exits with the program's status.
#
#   run_under_wine.sh PREFIX PROGRAM.exe [ARGS...]
#
# PREFIX is the wine prefix the Windows dialog tests share (see wine_gui.sh).
# Exits 77 (skipped), saying why, when no X server can be started.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/gui/xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=tests/gui/wine_gui.sh
. "$here/wine_gui.sh"

prefix=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-wine.XXXXXX")
cleanup() {
  stop_wine_gui
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

if ! start_xvfb "$work"; then
  echo "SKIP: no X server for the test: $xvfb_error"
  exit 77
fi
prepare_wine_gui "$prefix" || { echo "the wine prefix $prefix cannot be set up" >&2; exit 1; }
status=0
wine_gui "$@" || status=$?
exit "$status"
