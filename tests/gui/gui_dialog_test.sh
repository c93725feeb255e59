#!/usr/bin/env bash
# The settings dialog end to end, driven as a user would on a private X
# server: edits on two tabs and OK must write exactly the expected settings
# file; Esc must leave it byte for byte as it was; the keys that switch tabs
# and Alt+Y work from anywhere, also from inside a text field.
#
#   gui_dialog_test.sh VEMORA_EXE GUI_MODULE [SCREENSHOT.png]
#
# Exits 77 (skipped) only when the X server or the input tool is missing.
set -euo pipefail

exe=$1
module=$2
shot=${3:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/gui/xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=tests/gui/dialog_helpers.sh
. "$here/dialog_helpers.sh"

skip_without_x_tools

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-gui.XXXXXX")
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# ---- a private X server on a free display ------------------------------------
start_xvfb "$work" || fail "$xvfb_error"

# ---- the program in a folder of its own, with a settings file ----------------
app_dir="$work/app"
mkdir "$app_dir"
cp "$exe" "$app_dir/vemora"
cp "$module" "$app_dir/vemora-gui.so"
dat="$app_dir/vemora.dat"

# The file dialogs are FLTK's own on every machine, whether or not the
# desktop's (GTK's) are installed: the program runs with a home of its own
# whose FLTK preferences say so.
mkdir -p "$work/home/.fltk/fltk.org"
printf '; FLTK preferences file format 1.0\n[.]\n\n[./options]\nFNFCUsesGTK:0\n' \
  >"$work/home/.fltk/fltk.org/fltk.prefs"

start_dialog() {
  (cd "$app_dir" && HOME="$work/home" exec ./vemora) >"$work/app.log" 2>&1 &
  app_pid=$!
  win=$(find_window) || true
  [ -n "$win" ] || fail "no dialog window appeared: $(cat "$work/app.log")"
  timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog"
}

# A picture of the window (its client area) into $work/NAME.png.
shoot() { import -window "$win" "$work/$1.png" || fail "no screenshot"; }

# The window's position on the screen as "x y".
window_at() {
  xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}

# ---- run 1: edit two tabs with the mouse, OK with Enter ----------------------
make_dat >"$dat"
start_dialog
[ "$(window_at)" = "120 80" ] || fail "the dialog opened at $(window_at) instead of the stored 120, 80"
[ "$(xdotool getwindowname "$win")" = "Vemora－丸め付マルチライン" ] ||
  fail "window title: $(xdotool getwindowname "$win")"
if command -v xprop >/dev/null 2>&1; then
  # Fixed size: the smallest and the largest size are the client area.
  hints=$(xprop -id "$win" WM_NORMAL_HINTS)
  grep -q "minimum size: 606 by $client_h" <<<"$hints" && grep -q "maximum size: 606 by $client_h" <<<"$hints" ||
    fail "the window is not fixed at 606 x $client_h: $hints"
  # The program's icon: 32 x 32 pixels.
  icon=$(xprop -id "$win" _NET_WM_ICON | head -n 3)
  grep -q "Icon (32 x 32)" <<<"$icon" || fail "no 32 x 32 window icon: $icon"
else
  echo "note: xprop (x11-utils) is missing; size hints and icon not checked"
fi
if command -v import >/dev/null 2>&1; then
  sleep 0.2  # let the first drawing finish
  import -window "$win" "$work/shot.png" || fail "no screenshot"
  if [ -n "$shot" ]; then mkdir -p "$(dirname "$shot")" && cp "$work/shot.png" "$shot"; fi
  # Colours at places no control covers: the panels' green (the table's,
  # the buttons'), the tab page, a row frame's white, the help text's blue.
  spots="404,30 500,555 395,40 132,80 411,12"
  want="srgb(192,220,192) srgb(192,220,192) srgb(240,240,240) srgb(255,255,255) srgb(187,235,244)"
  got=$(convert "$work/shot.png" -format "$(for p in $spots; do printf '%%[pixel:p{%s}] ' "$p"; done)" info:)
  [ "$(echo $got)" = "$want" ] || fail "colours at $spots: $got; expected $want"
else
  echo "note: ImageMagick is missing; no screenshot, colours not checked"
fi
# The dialog opened on tab 3: width 300 in row 2 (select the "-1" and type
# over it), tick row 2; tab 8: distance 12.5 in row 1, caps by lines and a
# fill between rows 1 and 2 (each list opened and moved one or two items
# on), clean rows ticked; the user moves the window, then presses Enter.
# shellcheck disable=SC2046
act $(at $x_width "$(row_y 2)") key ctrl+a 3 0 0 \
    $(at $x_check "$(row_y 2)") \
    $(at "$(tab_x 8)" $tab_y) \
    $(at $x_dist "$(row_y 1)") key ctrl+a 1 2 period 5 \
    $(at $x_cap_style $options_y) sleep 0.3 key Down Return \
    $(at $x_fill_a $options_y) sleep 0.3 key Down Return \
    $(at $x_fill_b $options_y) sleep 0.3 key Down Down Return \
    $(at $x_clean_rows $clean_rows_y) \
    windowmove --sync "$win" 200 150 sleep 0.1 key Return
wait_exit
grep -q . "$work/app.log" && fail "the program wrote messages: $(cat "$work/app.log")"
check_file_shape
# Table 3 starts at line 146, table 8 at line 501 (71 lines each from 4).
{ make_dat 1=200 2=150 3=8 $((146 + 2))=1 $((146 + 62))=300 $((501 + 11))=12.5
  options_block "8=1 0 0 1 2 0 1"; } >"$work/expected1"
compare_lines "$work/expected1"
leftovers=$(cd "$app_dir" && ls -A | grep -v -x -e vemora -e vemora-gui.so -e vemora.dat || true)
[ -z "$leftovers" ] || fail "files left beside the program: $leftovers"

# ---- run 2: stored off the screen; edits, then Esc: nothing is written ------
run_off_screen_then_escape

# ---- run 3: tabs from the keyboard, also from inside a text field; Alt+Y --
# Opens on tab 3 (the settings still hold 5000, 5000: the position saved is
# where the dialog was shown). The third width of the list for row 2, picked
# with the list's button, which sticks out of the row and the tab control.
# Ctrl+Tab and Ctrl+PageDown lead to tab 5; a distance typed there;
# Ctrl+PageUp from inside that field leaves tab 5 (storing it) for tab 4;
# Alt+L, still in that field, ticks clean rows there; back in a text field,
# Alt+Y is OK.
start_dialog
read -r wx wy < <(window_at)
# shellcheck disable=SC2046
act $(at $x_width_button "$(row_y 2)") sleep 0.3 key Down Down Down Return \
    key ctrl+Tab ctrl+Next $(at $x_dist "$(row_y 1)") key ctrl+a 7 period 2 5 ctrl+Prior alt+l \
    $(at $x_dist "$(row_y 1)") key alt+y
wait_exit
{ make_dat 1="$wx" 2="$wy" 3=4 $((146 + 62))=10 $((4 + 71 * 4 + 11))=7.25
  options_block "4=0 0 0 0 0 0 1"; } \
  >"$work/expected3"
compare_lines "$work/expected3"

# ---- run 4: the preview follows typing, the comment changes nothing else --
run_preview_follows_typing

# ---- run 5: table files, in a folder with a Japanese name ------------------
# One refused in a message over the dialog, then a table exported and
# imported (run_table_files).
# FLTK's chooser shows the whole path in its name field (the folder alone
# when opening) and makes a name typed alone into a path at every key: the
# proposed name at the end of the path is selected and typed over.
select_proposed_name() {
  local keys=(End)
  for _ in $(seq "$1"); do keys+=(shift+Left); done
  act key "${keys[@]}"
}
run_table_files vemora vemora-gui.so

# ---- no display: a message, and the settings stay as they were --------------
cp "$dat" "$work/before4"
(cd "$app_dir" && env -u DISPLAY timeout 10 ./vemora) >"$work/app.log" 2>&1 || true
grep -q "DISPLAY" "$work/app.log" || fail "no message without a display: $(cat "$work/app.log")"
cmp "$work/before4" "$dat" || fail "the settings file changed without a display"

echo "PASS: settings dialog"
