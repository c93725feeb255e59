#!/usr/bin/env bash
# The host's registration files as the Windows zip holds them, run under
# wine the way the host runs them: from their own folder (the host's #cd),
# with wine's command interpreter, on the host's file of an example.
#
#   wine_registration_test.sh CMAKE BUILD_DIR WINEPREFIX SOURCE_DIR
#
# The release's files are installed from BUILD_DIR into a folder of their
# own (what cmake --install puts there is what cpack zips). Each drawing
# file leaves exactly the JWC_TEMP.TXT that vemora.exe with its mode,
# started directly, leaves; the command interpreter says nothing. The
# settings file opens the dialog, and Esc closes it with nothing written.
# Exits 77 (skipped) only when the X server or the input tool is missing,
# after the drawing files have been checked.
set -euo pipefail

cmake=$1
build=$2
prefix=$3
source=$4

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/gui/xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=tests/gui/dialog_helpers.sh
. "$here/dialog_helpers.sh"
# shellcheck source=tests/gui/wine_gui.sh
. "$here/wine_gui.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-wine-register.XXXXXX")
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  stop_wine_gui
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

x_tools=true
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null 2>&1 || x_tools=false; done
if $x_tools; then
  start_xvfb "$work" || fail "$xvfb_error"
fi
prepare_wine_gui "$prefix" || fail "the wine prefix $prefix cannot be set up"

"$cmake" --install "$build" --prefix "$work/release" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
for name in vemora_line vemora_polyline vemora_along vemora_settings; do
  [ -f "$work/release/$name.bat" ] || fail "the release has no $name.bat beside vemora.exe"
done

# A folder NAME holding the release and EXAMPLE's host file and settings.
folder() {
  rm -rf "${work:?}/$1"
  cp -r "$work/release" "$work/$1"
  cp "$source/examples/$2/JWC_TEMP.TXT" "$source/examples/$2/vemora.dat" "$work/$1/"
}

# ---- the drawing files against the program started directly ----------------
for run in vemora_line:1:basic vemora_polyline:2:basic vemora_along:3:curved-wall; do
  name=${run%%:*}
  mode=${run#*:}
  mode=${mode%%:*}
  example=${run##*:}
  folder via-bat "$example"
  folder direct "$example"
  (cd "$work/via-bat" && wine_gui cmd.exe /c "$name.bat") </dev/null >"$work/cmd.log" 2>&1 ||
    fail "$name.bat: the command interpreter failed: $(cat "$work/cmd.log")"
  [ ! -s "$work/cmd.log" ] || fail "$name.bat: the command interpreter said: $(cat "$work/cmd.log")"
  (cd "$work/direct" && wine_gui ./vemora.exe "$mode") </dev/null >"$work/direct.log" 2>&1 ||
    fail "vemora.exe $mode failed: $(cat "$work/direct.log")"
  cmp -s "$work/direct/JWC_TEMP.TXT" "$source/examples/$example/JWC_TEMP.TXT" &&
    fail "vemora.exe $mode left the host's file as it was"
  cmp "$work/via-bat/JWC_TEMP.TXT" "$work/direct/JWC_TEMP.TXT" ||
    fail "$name.bat left another JWC_TEMP.TXT than vemora.exe $mode"
  cmp "$work/via-bat/vemora.dat" "$source/examples/$example/vemora.dat" ||
    fail "$name.bat changed the settings file"
  # The host keeps the entities the user picked unless told to delete them.
  if grep -q '^hd' "$work/via-bat/JWC_TEMP.TXT"; then fail "$name.bat answered with hd"; fi
  echo "ok: $name.bat = vemora.exe $mode ($(wc -l <"$work/direct/JWC_TEMP.TXT") lines)"
done

# ---- the settings file opens the dialog; Esc writes nothing -----------------
if ! $x_tools; then
  echo "SKIP: the settings file's dialog: Xvfb or xdotool is missing (scripts/setup.sh installs them)"
  exit 77
fi
folder settings basic
dat="$work/settings/vemora.dat"
(cd "$work/settings" && exec "$wine_gui_run" --prefix "$prefix" cmd.exe /c vemora_settings.bat) \
  </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
win=$(find_window) || true
[ -n "$win" ] || fail "vemora_settings.bat opened no dialog: $(cat "$work/app.log")"
[ "$(xdotool getwindowname "$win")" = "Vemora－丸め付マルチライン" ] ||
  fail "window title: $(xdotool getwindowname "$win")"
# The command interpreter waits for the program, as the host waits for it.
kill -0 "$app_pid" 2>/dev/null || fail "the command interpreter ended while the dialog was open"
timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog"
act key Escape
wait_exit
[ ! -s "$work/app.log" ] || fail "vemora_settings.bat said: $(cat "$work/app.log")"
cmp "$dat" "$source/examples/basic/vemora.dat" || fail "Esc changed the settings file"
cmp "$work/settings/JWC_TEMP.TXT" "$source/examples/basic/JWC_TEMP.TXT" ||
  fail "the dialog changed the host's file"
leftovers=$(diff <({ ls -A "$work/release"; printf '%s\n' JWC_TEMP.TXT vemora.dat; } | LC_ALL=C sort) \
                  <(ls -A "$work/settings" | LC_ALL=C sort) || true)
[ -z "$leftovers" ] || fail "files left beside the program: $leftovers"
echo "ok: vemora_settings.bat opens the dialog, Esc writes nothing"
echo "PASS: registration files (under wine)"
