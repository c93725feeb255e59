#!/usr/bin/env bash
# The Windows settings dialog (vemora.exe with vemora-gui.dll, native Win32
# controls) end to end under wine on a private X server, driven as a user
# would: the same runs as the FLTK test (tests/gui/gui_dialog_test.sh).
# Edits on two tabs and OK write exactly the expected settings file; Esc
# leaves it byte for byte as it was; the keys that switch tabs and Alt+Y
# work from anywhere, also from inside a text field.
#
#   wine_dialog_test.sh VEMORA_EXE GUI_DLL WINEPREFIX [SCREENSHOT.png]
#
# Exits 77 (skipped) only when the X server or the input tool is missing.
set -euo pipefail

exe=$1
module=$2
prefix=$3
shot=${4:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/gui/xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=tests/gui/dialog_helpers.sh
. "$here/dialog_helpers.sh"
# shellcheck source=tests/gui/wine_gui.sh
. "$here/wine_gui.sh"

skip_without_x_tools

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-wine-gui.XXXXXX")
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  stop_wine_gui
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# ---- a private X server, wine set up for it ---------------------------------
start_xvfb "$work" || fail "$xvfb_error"
prepare_wine_gui "$prefix" || fail "the wine prefix $prefix cannot be set up"

# ---- the program in a folder of its own, with a settings file ----------------
app_dir="$work/app"
mkdir "$app_dir"
cp "$exe" "$app_dir/vemora.exe"
cp "$module" "$app_dir/vemora-gui.dll"
dat="$app_dir/vemora.dat"

start_dialog() {
  (cd "$app_dir" && exec "$wine_gui_run" --prefix "$prefix" ./vemora.exe) >"$work/app.log" 2>&1 &
  app_pid=$!
  win=$(find_window) || true
  [ -n "$win" ] || fail "no dialog window appeared: $(cat "$work/app.log")"
  timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog"
  # Wine draws the frame and the title bar into the window's X window:
  # the client area (606 x 589) sits inside it, centred across, at the
  # bottom.
  local w h
  read -r w h < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
  client_x=$(((w - client_w) / 2))
  client_y=$((h - client_h - client_x))
}

# A picture of the window into $work/NAME.png, the mouse out of the way (a
# control under it may look hovered).
shoot() {
  xdotool mousemove 1020 760
  sleep 0.3
  import -window "$win" "$work/$1.png" || fail "no screenshot"
}

# The window's position on the screen as "x y": on Windows the form's
# Left/Top are those of the whole window, frame included.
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
  # The program's icon, from vemora.exe's resources.
  icon=$(xprop -id "$win" _NET_WM_ICON | head -n 3)
  grep -q "Icon (32 x 32)" <<<"$icon" || fail "no 32 x 32 window icon: $icon"
else
  echo "note: xprop (x11-utils) is missing; the icon is not checked"
fi
if command -v import >/dev/null 2>&1; then
  # Colours at places no control covers (client coordinates): the panels'
  # green, the tab page, a row frame's white, the help text's blue. A cold
  # wine is still drawing the window for a while: the picture is taken
  # again until they show (up to 10 s).
  spots=""
  for p in 404,30 500,555 395,40 132,80 411,12; do
    spots="$spots $((client_x + ${p%,*})),$((client_y + ${p#*,}))"
  done
  want="srgb(192,220,192) srgb(192,220,192) srgb(240,240,240) srgb(255,255,255) srgb(187,235,244)"
  for _ in $(seq 40); do
    sleep 0.25
    import -window "$win" "$work/shot.png" || fail "no screenshot"
    got=$(convert "$work/shot.png" -format "$(for p in $spots; do printf '%%[pixel:p{%s}] ' "$p"; done)" info:)
    [ "$(echo $got)" = "$want" ] && break
  done
  [ "$(echo $got)" = "$want" ] || fail "colours at$spots: $got; expected $want"
  # The rest of the drawing, and no mouse over a control, for the picture.
  xdotool mousemove 1020 760
  sleep 0.5
  import -window "$win" "$work/shot.png" || fail "no screenshot"
  if [ -n "$shot" ]; then mkdir -p "$(dirname "$shot")" && cp "$work/shot.png" "$shot"; fi
else
  echo "note: ImageMagick is missing; no screenshot, colours not checked"
fi
# The dialog opened on tab 3: width 300 in row 2 (select the "-1" and type
# over it), tick row 2; tab 8: distance 12.5 in row 1, caps by lines and a
# fill between rows 1 and 2 (each list opened and moved one or two items
# on), clean rows ticked; the user drags the window by its title bar from 120, 80 to 200, 150
# (wine moves a window that no window manager manages itself), then presses
# Enter.
# shellcheck disable=SC2046
act $(at $x_width "$(row_y 2)") key ctrl+a 3 0 0 \
    $(at $x_check "$(row_y 2)") \
    $(at "$(tab_x 8)" $tab_y) \
    $(at $x_dist "$(row_y 1)") key ctrl+a 1 2 period 5 \
    $(at $x_cap_style $options_y) sleep 0.3 key Down Return \
    $(at $x_fill_a $options_y) sleep 0.3 key Down Return \
    $(at $x_fill_b $options_y) sleep 0.3 key Down Down Return \
    $(at $x_clean_rows $clean_rows_y) \
    mousemove --window "$win" 300 $((client_y / 2)) mousedown 1 sleep 0.1 \
    mousemove_relative 10 10 sleep 0.1 mousemove_relative 70 60 sleep 0.1 mouseup 1 sleep 0.2 \
    key Return
wait_exit
grep -q . "$work/app.log" && fail "the program wrote messages: $(cat "$work/app.log")"
check_file_shape
# Table 3 starts at line 146, table 8 at line 501 (71 lines each from 4).
{ make_dat 1=200 2=150 3=8 $((146 + 2))=1 $((146 + 62))=300 $((501 + 11))=12.5
  options_block "8=1 0 0 1 2 0 1"; } >"$work/expected1"
compare_lines "$work/expected1"
leftovers=$(cd "$app_dir" && ls -A | grep -v -x -e vemora.exe -e vemora-gui.dll -e vemora.dat || true)
[ -z "$leftovers" ] || fail "files left beside the program: $leftovers"

# ---- run 2: stored off the screen; edits, then Esc: nothing is written ------
run_off_screen_then_escape

# ---- run 3: tabs from the keyboard, also from inside a text field; Alt+Y --
# Opens on tab 3, near the top of the screen: the window with its preview is
# too tall for the open width list to fit below row 2 when the window sits
# at the bottom of the screen (where run 2's 5000, 5000 puts it), and a list
# that opens upwards lies under the mouse, which then picks what it points
# at. The position saved is where the dialog was shown. The third width of
# the list for row 2 ("10"),
# picked with the list's button, which sticks out of the row and the tab
# control: the open list starts on the current "-1", two steps down.
# Ctrl+Tab and Ctrl+PageDown lead to tab 5; a distance typed there;
# Ctrl+PageUp from inside that field leaves tab 5 (storing it) for tab 4;
# Alt+L, still in that field, ticks clean rows there; back in a text field,
# Alt+Y is OK.
make_dat 1=120 2=20 >"$dat"
start_dialog
read -r wx wy < <(window_at)
# shellcheck disable=SC2046
act $(at $x_width_button "$(row_y 2)") sleep 0.3 key Down Down Return \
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
# The common dialog's name field holds the name alone.
select_proposed_name() { act key End shift+Home; }
run_table_files vemora.exe vemora-gui.dll

# ---- no display: a message, and the settings stay as they were --------------
stop_wine_gui
cp "$dat" "$work/before4"
(cd "$app_dir" && env -u DISPLAY timeout 30 "$wine_gui_run" --prefix "$prefix" ./vemora.exe) >"$work/app.log" 2>&1 || true
grep -q "settings dialog" "$work/app.log" || fail "no message without a display: $(cat "$work/app.log")"
cmp "$work/before4" "$dat" || fail "the settings file changed without a display"

echo "PASS: settings dialog (Win32, under wine)"
