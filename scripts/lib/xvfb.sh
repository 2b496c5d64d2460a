# Sourced by the scripts that need a private virtual X server.
#
# start_xvfb WORK [SCREEN]: starts Xvfb on a display number it picks itself
# (it reports the number once it is ready), with SCREEN as its screen
# (default 1024x768x24) and its messages in WORK/xvfb.log; sets xvfb_pid and
# exports DISPLAY. Returns 1 when the server did not come up within 10 s.
# The caller stops the server in its own clean-up (stop_at_exit xvfb_pid,
# scripts/lib/cleanup.sh).
start_xvfb() {
  local work=$1 screen=${2:-1024x768x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
}
