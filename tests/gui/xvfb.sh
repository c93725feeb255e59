# A private X server for a test, sourced by the scripts in tests/gui/.
#
#   start_xvfb WORKDIR
#
# starts Xvfb on a display number it picks itself, waits until the display
# answers and exports DISPLAY. Sets xvfb_pid; stop_xvfb stops the server.
# Returns 1, with the reason in xvfb_error, when Xvfb is missing or no
# display comes up.
#
# Two servers started at the same instant can both take the lowest free
# display, and the one that ends first then takes the other's display with
# it. So servers are started one at a time: a lock held from the start until
# the display answers, after which a new server sees the display taken.
xvfb_pid=""
xvfb_error=""

start_xvfb() {
  local work=$1
  if ! command -v Xvfb >/dev/null 2>&1; then
    xvfb_error="Xvfb is not installed (scripts/setup.sh installs it)"
    return 1
  fi
  exec 8>"${TMPDIR:-/tmp}/vemora-xvfb-start.lock"
  flock -w 60 8 || true
  local status=0
  start_xvfb_locked "$work" || status=$?
  flock -u 8
  exec 8>&-
  return $status
}

start_xvfb_locked() {
  local work=$1
  # Xvfb writes the display number it chose to the given descriptor.
  # -noreset: by default the server resets whenever its last client leaves,
  # and a reset drops a connection still in its handshake. The dialog opens
  # its display late (after loading its module); a poller (xdotool) that
  # leaves at that moment would take the dialog's connection with it, and
  # the dialog would fail to start now and then. A desktop always has other
  # clients, so this is a matter of the test server only
  # (scripts/dialog-start-loop.sh counts such failures).
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 8>&- >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      xvfb_error="Xvfb did not start: $(cat "$work/xvfb.log")"
      xvfb_pid=""
      return 1
    fi
    sleep 0.05
  done
  if [ ! -s "$work/display" ]; then
    xvfb_error="Xvfb gave no display number"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(seq 100); do
    if command -v xdpyinfo >/dev/null 2>&1; then
      timeout 2 xdpyinfo >/dev/null 2>&1 && return 0
    elif command -v xdotool >/dev/null 2>&1; then
      timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    else
      return 0  # nothing to ask it with; the test will find out
    fi
    sleep 0.05
  done
  xvfb_error="display $DISPLAY does not answer"
  return 1
}

# Stops the server start_xvfb started and waits (up to 5 s) until it has
# gone, so that it has removed its socket and lock before a new server can
# take its display number.
stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  xvfb_pid=""
}
