#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) that is stopped afterwards,
# and exits with the command's status.
#
#   run_under_xvfb.sh COMMAND [ARGS...]
#
# Exits 77 (skipped), saying why, when no X server can be started.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/gui/xvfb.sh
. "$here/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-xvfb.XXXXXX")
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

if ! start_xvfb "$work"; then
  echo "SKIP: no X server for the test: $xvfb_error"
  exit 77
fi
status=0
"$@" || status=$?
exit "$status"
