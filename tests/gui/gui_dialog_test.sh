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

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vemora-gui.XXXXXX")
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- a private X server on a free display ------------------------------------
start_xvfb "$work" || fail "$xvfb_error"

# ---- the program in a folder of its own, with a settings file ----------------
mkdir "$work/app"
cp "$exe" "$work/app/vemora"
cp "$module" "$work/app/vemora-gui.so"
dat="$work/app/vemora.dat"

# Writes the settings file: position 120, 80, table 3 in use, a few rows set
# on tables 3 and 8. Extra "line=value" arguments replace single lines.
make_dat() {
  awk -v overrides="$*" 'BEGIN {
    n = split(overrides, kv, " ");
    for (i = 1; i <= n; i++) { split(kv[i], p, "="); over[p[1]] = p[2]; }
    line[1] = "120"; line[2] = "80"; line[3] = "3";
    for (t = 1; t <= 20; t++) {
      b = 4 + 71 * (t - 1);
      line[b] = "";
      for (r = 1; r <= 10; r++) {
        line[b + r] = "0";        # on
        line[b + 10 + r] = "0";   # distance
        line[b + 20 + r] = "0";   # radius
        line[b + 30 + r] = "0";   # paper units
        line[b + 40 + r] = "0";   # colour
        line[b + 50 + r] = "0";   # line type
        line[b + 60 + r] = "-1";  # width
      }
    }
    b = 4 + 71 * 2;  # table 3
    line[b] = "外周 3mm CAD";
    line[b + 1] = "1"; line[b + 11] = "2.5"; line[b + 21] = "1.5"; line[b + 31] = "1";
    line[b + 41] = "26"; line[b + 51] = "2";
    line[b + 13] = "-12.5"; line[b + 42] = "3"; line[b + 64] = "50";
    b = 4 + 71 * 7;  # table 8
    line[b + 12] = "7"; line[b + 61] = "100";
    for (k in over) line[k] = over[k];
    printf "\xef\xbb\xbf";
    for (i = 1; i <= 1423; i++) printf "%s\r\n", (i in over ? over[i] : line[i]);
  }'
}

# Waits up to 10 s for the dialog's window and prints its id. (Polls more
# often than xdotool's own --sync, which waits half a second between looks.)
find_window() {
  local id
  for _ in $(seq 200); do
    id=$(timeout 2 xdotool search --onlyvisible --name '^Vemora' 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Waits up to 10 s for the program to end.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || true; app_pid=""; return 0; }
    sleep 0.05
  done
  fail "the dialog did not close"
}

start_dialog() {
  (cd "$work/app" && exec ./vemora) >"$work/app.log" 2>&1 &
  app_pid=$!
  win=$(find_window) || true
  [ -n "$win" ] || fail "no dialog window appeared: $(cat "$work/app.log")"
  timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog"
}

# The window's position on the screen as "x y".
window_at() {
  xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}

# Runs xdotool with the given commands (chained in one call), within time.
act() { timeout 20 xdotool "$@" || fail "xdotool $*"; }

# "at X Y": a click at X, Y within the dialog's client area, as xdotool
# commands. The tab control is at 8, 8 in the upper panel, row i's frame
# at 6, 64 + 24 (i - 1) within it.
at() { echo "mousemove --window $win $1 $2 click 1"; }
row_y() { echo $((8 + 64 + 24 * ($1 - 1) + 12)); }
x_check=22      # CH1
x_dist=45       # Edit1
x_width=360     # the text part of CB3
x_width_button=403  # CB3's drop-down button, beyond the row and the tab control
tab_x() { echo $((8 + 2 + 19 * ($1 - 1) + 9)); }  # tab n of 20, 19 px each
tab_y=18

check_file_shape() {
  [ "$(head -c3 "$dat" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "no UTF-8 byte-order mark"
  local lines crlf
  lines=$(tr -cd '\n' <"$dat" | wc -c)
  crlf=$(grep -c $'\r$' "$dat" || true)
  [ "$lines" -eq 1423 ] || fail "$lines lines instead of 1423"
  [ "$crlf" -eq 1423 ] || fail "only $crlf of 1423 lines end with CR LF"
  [ "$(tail -c2 "$dat" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "the last line does not end with CR LF"
}

compare_lines() {  # expected-file
  if ! cmp -s "$1" "$dat"; then
    diff <(tr -d '\r' <"$1" | cat -n) <(tr -d '\r' <"$dat" | cat -n) | head -n 40 >&2 || true
    fail "vemora.dat differs from the expected settings (lines above: < expected, > written)"
  fi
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
  grep -q "minimum size: 606 by 375" <<<"$hints" && grep -q "maximum size: 606 by 375" <<<"$hints" ||
    fail "the window is not fixed at 606 x 375: $hints"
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
  # Colours at places no control covers: the panels' green, the tab page,
  # a row frame's white, the help text's blue.
  spots="404,30 500,365 395,40 132,80 411,12"
  want="srgb(192,220,192) srgb(192,220,192) srgb(240,240,240) srgb(255,255,255) srgb(187,235,244)"
  got=$(convert "$work/shot.png" -format "$(for p in $spots; do printf '%%[pixel:p{%s}] ' "$p"; done)" info:)
  [ "$(echo $got)" = "$want" ] || fail "colours at $spots: $got; expected $want"
else
  echo "note: ImageMagick is missing; no screenshot, colours not checked"
fi
# The dialog opened on tab 3: width 300 in row 2 (select the "-1" and type
# over it), tick row 2; tab 8: distance 12.5 in row 1; the user moves the
# window, then presses Enter.
# shellcheck disable=SC2046
act $(at $x_width "$(row_y 2)") key ctrl+a 3 0 0 \
    $(at $x_check "$(row_y 2)") \
    $(at "$(tab_x 8)" $tab_y) \
    $(at $x_dist "$(row_y 1)") key ctrl+a 1 2 period 5 \
    windowmove --sync "$win" 200 150 sleep 0.1 key Return
wait_exit
grep -q . "$work/app.log" && fail "the program wrote messages: $(cat "$work/app.log")"
check_file_shape
# Table 3 starts at line 146, table 8 at line 501 (71 lines each from 4).
make_dat 1=200 2=150 3=8 $((146 + 2))=1 $((146 + 62))=300 $((501 + 11))=12.5 >"$work/expected1"
compare_lines "$work/expected1"
leftovers=$(cd "$work/app" && ls -A | grep -v -x -e vemora -e vemora-gui.so -e vemora.dat || true)
[ -z "$leftovers" ] || fail "files left beside the program: $leftovers"

# ---- run 2: stored off the screen; edits, then Esc: nothing is written ------
make_dat 1=5000 2=5000 >"$dat"
cp "$dat" "$work/before2"
start_dialog
# Shown on the 1024 x 768 screen, in full.
read -r wx wy < <(window_at)
[ "$wx" -ge 0 ] && [ "$wx" -le $((1024 - 606)) ] && [ "$wy" -ge 0 ] && [ "$wy" -le $((768 - 375)) ] ||
  fail "a dialog stored at 5000, 5000 opened at $wx, $wy, off the screen"
# shellcheck disable=SC2046
act $(at $x_check "$(row_y 5)") $(at "$(tab_x 2)" $tab_y) key Escape
wait_exit
cmp "$work/before2" "$dat" || fail "Esc changed the settings file"

# ---- run 3: tabs from the keyboard, also from inside a text field; Alt+Y --
# Opens on tab 3 (the settings still hold 5000, 5000: the position saved is
# where the dialog was shown). The third width of the list for row 2, picked
# with the list's button, which sticks out of the row and the tab control.
# Ctrl+Tab and Ctrl+PageDown lead to tab 5; a distance typed there;
# Ctrl+PageUp from inside that field leaves tab 5 (storing it) for tab 4;
# Alt+Y, still in a text field, is OK.
start_dialog
read -r wx wy < <(window_at)
# shellcheck disable=SC2046
act $(at $x_width_button "$(row_y 2)") sleep 0.3 key Down Down Down Return \
    key ctrl+Tab ctrl+Next $(at $x_dist "$(row_y 1)") key ctrl+a 7 period 2 5 ctrl+Prior alt+y
wait_exit
make_dat 1="$wx" 2="$wy" 3=4 $((146 + 62))=10 $((4 + 71 * 4 + 11))=7.25 >"$work/expected3"
compare_lines "$work/expected3"

# ---- no display: a message, and the settings stay as they were --------------
cp "$dat" "$work/before4"
(cd "$work/app" && env -u DISPLAY timeout 10 ./vemora) >"$work/app.log" 2>&1 || true
grep -q "DISPLAY" "$work/app.log" || fail "no message without a display: $(cat "$work/app.log")"
cmp "$work/before4" "$dat" || fail "the settings file changed without a display"

echo "PASS: settings dialog"
