# Wine for the Windows dialog tests, sourced by tests/gui/run_under_wine.sh
# and tests/gui/wine_dialog_test.sh.
#
#   prepare_wine_gui PREFIX   sets up the wine prefix (scripts/wine-run.sh)
#                             and imports tests/gui/wine-gui.reg into it once
#   wine_gui ARGS...          runs a program in it (DISPLAY as set)
#   stop_wine_gui             ends the prefix's wineserver and with it every
#                             program of the prefix
#
# The programs see code page 932, as on a Japanese Windows (LC_ALL, set by
# scripts/wine-run.sh). The prefix's wineserver and desktop belong to the X
# display of the test that started them: a test ends them when it ends, so
# that the next one starts its own (about 2 s with a cold prefix, 0.1-0.5 s
# warm).
wine_gui_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_gui_run="$wine_gui_dir/../../scripts/wine-run.sh"
wine_gui_prefix=""

prepare_wine_gui() {
  wine_gui_prefix=$1
  "$wine_gui_run" --prefix "$wine_gui_prefix" --init || return 1
  if [ ! -f "$wine_gui_prefix/.vemora-gui-ready" ]; then
    (
      flock 9
      if [ ! -f "$wine_gui_prefix/.vemora-gui-ready" ]; then
        "$wine_gui_run" --prefix "$wine_gui_prefix" regedit /S "Z:${wine_gui_dir//\//\\}\\wine-gui.reg" ||
          exit 1
        # The caption buttons' symbols come from Wine's Marlett face
        # (fonts-wine), which wine does not find where Debian puts it.
        if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
          cp /usr/share/wine/fonts/marlett.ttf "$wine_gui_prefix/drive_c/windows/Fonts/" || exit 1
        fi
        # The registry reaches the disk when the server ends.
        WINEPREFIX="$wine_gui_prefix" /usr/lib/wine/wineserver -w
        touch "$wine_gui_prefix/.vemora-gui-ready"
      fi
    ) 9>"$wine_gui_prefix/.vemora-gui-lock" || return 1
  fi
}

wine_gui() { "$wine_gui_run" --prefix "$wine_gui_prefix" "$@"; }

stop_wine_gui() {
  if [ -n "$wine_gui_prefix" ]; then
    WINEPREFIX="$wine_gui_prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  fi
}
