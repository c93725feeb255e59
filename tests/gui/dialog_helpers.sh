# What the end-to-end dialog tests share (tests/gui/gui_dialog_test.sh on
# FLTK, tests/gui/wine_dialog_test.sh on Win32 under wine), sourced by them:
# the settings file they start from, waiting for the window and the
# program, clicks at places of the dialog, and checks of the file written.
# The caller sets work, dat (the settings file), app_pid and win.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the test as skipped (77) when the X server or the input tool is
# missing.
skip_without_x_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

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

# Writes the block of table options that follows the tables in a file the
# program saved: every table's options off, except for "table=line"
# arguments (the line's seven numbers quoted as one argument).
options_block() {
  local t line kv
  printf 'vemora-table-options 1\r\n'
  for t in $(seq 1 20); do
    line="0 0 0 0 0 0 0"
    for kv in "$@"; do [ "${kv%%=*}" = "$t" ] && line=${kv#*=}; done
    printf '%s\r\n' "$line"
  done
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

# Runs xdotool with the given commands (chained in one call), within time.
act() { timeout 20 xdotool "$@" || fail "xdotool $*"; }

# "at X Y": a click at X, Y within the dialog's client area, as xdotool
# commands; client_x, client_y are where the client area starts in the
# X window (0 where the toolkit's window is the client area). The tab
# control is at 8, 8 in the upper panel, row i's frame at 6, 64 + 24 (i - 1)
# within it.
client_x=0
client_y=0
client_w=606
client_h=589   # the table, the options strip (56), the preview strip (158) and the buttons
at() { echo "mousemove --window $win $((client_x + $1)) $((client_y + $2)) click 1"; }
row_y() { echo $((8 + 64 + 24 * ($1 - 1) + 12)); }
x_check=22      # CH1
x_dist=45       # Edit1
x_width=360     # the text part of CB3
x_width_button=403  # CB3's drop-down button, beyond the row and the tab control
tab_x() { echo $((8 + 2 + 19 * ($1 - 1) + 9)); }  # tab n of 20, 19 px each
tab_y=18
# The options strip below the table: the middle of its lists, and of the
# clean-rows box on its second line.
options_y=350
x_cap_style=66
x_fill_a=393
x_fill_b=463
clean_rows_y=374
x_clean_rows=16

check_file_shape() {
  [ "$(head -c3 "$dat" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "no UTF-8 byte-order mark"
  local lines crlf
  lines=$(tr -cd '\n' <"$dat" | wc -c)
  crlf=$(grep -c $'\r$' "$dat" || true)
  [ "$lines" -eq 1444 ] || fail "$lines lines instead of 1444"
  [ "$crlf" -eq 1444 ] || fail "only $crlf of 1444 lines end with CR LF"
  [ "$(tail -c2 "$dat" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "the last line does not end with CR LF"
}

compare_lines() {  # expected-file
  if ! cmp -s "$1" "$dat"; then
    diff <(tr -d '\r' <"$1" | cat -n) <(tr -d '\r' <"$dat" | cat -n) | head -n 40 >&2 || true
    fail "vemora.dat differs from the expected settings (lines above: < expected, > written)"
  fi
}

# A dialog stored at 5000, 5000 opens on the 1024 x 768 screen, in full; a
# click on a row and on another tab, then Esc, leaves the settings file as
# it was. Uses the caller's start_dialog and window_at, and the places
# x_check, row_y, tab_x and tab_y of its dialog.
run_off_screen_then_escape() {
  make_dat 1=5000 2=5000 >"$dat"
  cp "$dat" "$work/before2"
  start_dialog
  local wx wy
  read -r wx wy < <(window_at)
  [ "$wx" -ge 0 ] && [ "$wx" -le $((1024 - 606)) ] && [ "$wy" -ge 0 ] && [ "$wy" -le $((768 - client_h)) ] ||
    fail "a dialog stored at 5000, 5000 opened at $wx, $wy, off the screen"
  # shellcheck disable=SC2046
  act $(at $x_check "$(row_y 5)") $(at "$(tab_x 2)" $tab_y) key Escape
  wait_exit
  cmp "$work/before2" "$dat" || fail "Esc changed the settings file"
}

# The preview (client coordinates), the first row's distance field and the
# comment field, each with a pixel of room for a focus frame.
preview_rect=8,394,590,150
dist_field_rect=28,70,54,28
comment_field_rect=70,30,317,28

# The preview follows typing, and only the preview: on tab 3, row 1 drawn in
# SXF red, a distance typed into row 1 (no OK) moves the red pixels inside
# the preview and changes nothing else but the field typed into; then text
# typed into the comment changes nothing but the comment field. Esc then
# leaves the settings file as it was. Uses the caller's start_dialog and
# shoot NAME (a picture of the window into $work/NAME.png), and the
# client_x, client_y of its window.
run_preview_follows_typing() {
  if ! command -v import >/dev/null 2>&1; then
    echo "note: ImageMagick is missing; the preview is not checked"
    return 0
  fi
  make_dat $((146 + 41))=11 >"$dat"
  cp "$dat" "$work/before5"
  start_dialog
  local here_shots
  here_shots=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  # The focus goes into the field first, so that what changes afterwards is
  # the typing alone.
  # shellcheck disable=SC2046
  act $(at $x_dist "$(row_y 1)") sleep 0.3
  shoot dist-before
  act key ctrl+a 8 sleep 0.5
  shoot dist-after
  python3 "$here_shots/compare_shots.py" "$work/dist-before.png" "$work/dist-after.png" \
    --client "$client_x,$client_y" --size "$client_w,$client_h" --skip "$dist_field_rect" \
    --preview "$preview_rect" --colour 255,0,0 ||
    fail "typing a distance: the preview did not follow, or something else changed"
  # shellcheck disable=SC2046
  act $(at 150 44) sleep 0.3
  shoot comment-before
  act key x y z sleep 0.5
  shoot comment-after
  python3 "$here_shots/compare_shots.py" "$work/comment-before.png" "$work/comment-after.png" \
    --client "$client_x,$client_y" --size "$client_w,$client_h" --skip "$comment_field_rect" ||
    fail "typing into the comment changed something outside the comment field"
  act key Escape
  wait_exit
  cmp "$work/before5" "$dat" || fail "Esc after typing changed the settings file"
}

# The id of a shown window titled exactly $1, if there is one. (xdotool's
# own search by name does not match titles outside ASCII: each shown
# window's title is compared instead.)
shown_window_named() {
  local id
  for id in $(timeout 2 xdotool search --onlyvisible --name . 2>/dev/null); do
    if [ "$(timeout 2 xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Waits up to 10 s for a shown window titled exactly $1 and prints its id.
find_named_window() {
  for _ in $(seq 100); do
    shown_window_named "$1" && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# In the system's file dialog titled $1 (which opens beside the program),
# the name $2 typed over the name of $3 characters that the dialog proposes,
# then Enter; waits up to 10 s for the dialog to go and gives the settings
# dialog the focus back (not when $4 is "message": a message comes over the
# dialog then). The caller's select_proposed_name N selects the proposed
# name in the dialog's name field, which has the focus.
answer_file_dialog() {
  local title=$1 name=$2 then=${4:-} chooser
  chooser=$(find_named_window "$title") || fail "no file dialog \"$title\" appeared: $(cat "$work/app.log")"
  timeout 5 xdotool windowfocus --sync "$chooser" || fail "cannot focus the file dialog \"$title\""
  select_proposed_name "$3"
  act type --delay 20 "$name"
  act key Return
  for _ in $(seq 100); do
    shown_window_named "$title" >/dev/null || break
    sleep 0.05
  done
  shown_window_named "$title" >/dev/null && fail "the file dialog \"$title\" did not close"
  [ "$then" = message ] && return 0
  timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog after \"$title\""
}

# The message the dialog shows over its window, titled "Vemora", whose text
# the test cannot read: waits up to 10 s for it, checks that it belongs to
# the dialog (kept above the dialog's window, WM_TRANSIENT_FOR, and of the
# same process, _NET_WM_PID) and that the refusal did not go to the
# program's standard error instead (where wine's own notes may stand),
# closes it with Enter, and checks that the dialog is still there and gets
# the focus back.
close_message_over_dialog() {
  local message owner pid dialog_pid
  message=$(find_named_window "Vemora") || fail "no message over the dialog appeared: $(cat "$work/app.log")"
  if command -v xprop >/dev/null 2>&1; then
    owner=$(xprop -id "$message" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }')
    [ -n "$owner" ] && [ $((owner)) -eq "$win" ] ||
      fail "the message is not kept above the dialog (WM_TRANSIENT_FOR: ${owner:-none}, dialog $(printf '0x%x' "$win"))"
    pid=$(xprop -id "$message" _NET_WM_PID | awk '{ print $NF }')
    dialog_pid=$(xprop -id "$win" _NET_WM_PID | awk '{ print $NF }')
    [ "$pid" = "$dialog_pid" ] || fail "the message belongs to process $pid, the dialog to $dialog_pid"
  else
    echo "note: xprop (x11-utils) is missing; the message's owner is not checked"
  fi
  grep -q "not imported" "$work/app.log" && fail "the program wrote the message elsewhere: $(cat "$work/app.log")"
  timeout 5 xdotool windowfocus --sync "$message" || fail "cannot focus the message"
  act key Return
  for _ in $(seq 100); do
    shown_window_named "Vemora" >/dev/null || break
    sleep 0.05
  done
  shown_window_named "Vemora" >/dev/null && fail "Enter did not close the message"
  kill -0 "$app_pid" 2>/dev/null || fail "the dialog ended with the message"
  timeout 5 xdotool windowfocus --sync "$win" || fail "cannot focus the dialog after the message"
}

# A table handed on through a table file, from the keyboard, with the
# program in a folder whose name is Japanese: on tab 3 Alt+I first opens
# "bad.vtbl", a table file of a later version, which is refused in a message
# over the dialog, closed with Enter; then Alt+E saves the table as
# "wall.vtbl" where the save dialog opens (beside the program); Ctrl+Tab
# twice leads to tab 5, Alt+I opens that file there, Alt+Y is OK. The file
# holds tab 3 as the table-file layout has it (the refused file changed
# nothing); the settings file then holds tab 3 twice, as tables 3 and 5, 5
# in use, and nothing else changed. Uses
# the caller's start_dialog and window_at, which run the program in
# $app_dir, and select_proposed_name; $1 and $2 are the program's files.
run_table_files() {
  local program=$1 module=$2 before_dir=$app_dir
  app_dir="$work/テーブル 共有"
  mkdir "$app_dir"
  cp "$before_dir/$program" "$before_dir/$module" "$app_dir/"
  dat="$app_dir/vemora.dat"
  make_dat >"$dat"
  printf '\xef\xbb\xbfvemora-table 2\r\n' >"$app_dir/bad.vtbl"
  start_dialog
  local wx wy
  read -r wx wy < <(window_at)
  act key alt+i
  answer_file_dialog "テーブルの読込み" "bad.vtbl" 0 message
  close_message_over_dialog
  act key alt+e
  answer_file_dialog "テーブルの書出し" "wall.vtbl" 15  # proposed: "外周 3mm CAD.vtbl"
  # The program writes the file once its dialog has gone.
  local file="$app_dir/wall.vtbl"
  for _ in $(seq 200); do
    [ -f "$file" ] && break
    sleep 0.05
  done
  [ -f "$file" ] || fail "Alt+E wrote no wall.vtbl beside the program: $(ls -A "$app_dir")"
  { printf '\xef\xbb\xbf'
    printf '%s\r\n' "vemora-table 1" "外周 3mm CAD" "1 2.5 1.5 1 26 2 -1" "0 0 0 0 3 0 -1" \
      "0 -12.5 0 0 0 0 -1" "0 0 0 0 0 0 50"
    for _ in 5 6 7 8 9 10; do printf '0 0 0 0 0 0 -1\r\n'; done
    printf '0 0 0 0 0 0 0\r\n'; } >"$work/expected-table"
  cmp -s "$work/expected-table" "$file" ||
    fail "wall.vtbl is not tab 3 as a table file: $(od -c "$file" | head -n 8)"
  act key ctrl+Tab ctrl+Tab alt+i
  answer_file_dialog "テーブルの読込み" "wall.vtbl" 0
  act key alt+y
  wait_exit
  # Table 3 is lines 146 to 216, table 5 lines 288 to 358.
  { make_dat 1="$wx" 2="$wy" 3=5 |
      awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { l[NR] = $0 }
           END { for (i = 1; i <= NR; i++) print (i >= 288 && i <= 358) ? l[i - 142] : l[i] }'
    options_block; } >"$work/expected-tables"
  compare_lines "$work/expected-tables"
  local leftovers
  leftovers=$(cd "$app_dir" && ls -A | grep -v -x -e "$program" -e "$module" -e vemora.dat -e wall.vtbl -e bad.vtbl || true)
  [ -z "$leftovers" ] || fail "files left beside the program: $leftovers"
  app_dir=$before_dir
  dat="$app_dir/vemora.dat"
}
