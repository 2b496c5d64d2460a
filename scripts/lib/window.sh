# Sourced by the scripts that drive the tool's dialog on an X server.
#
# wait_for_window PID SECONDS: prints the X window of the dialog (a visible
# window whose name begins with "Ramus") as soon as it is on the screen.
# Returns 1, printing nothing, when the process PID ended first or SECONDS
# passed. wait_for_window_named PID PATTERN SECONDS: the same for another
# program's window, its name matching PATTERN.
wait_for_window() {
  wait_for_window_named "$1" '^Ramus' "$2"
}
wait_for_window_named() {
  local pid=$1 pattern=$2 seconds=$3 win
  for _ in $(seq $((seconds * 10))); do
    win=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    if [ -n "$win" ]; then
      echo "$win"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID SECONDS: returns as soon as the process PID has ended,
# 0 then, or 1 when it still runs after SECONDS.
wait_for_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}

# start_window_manager WORK: starts openbox on the X server of DISPLAY, its
# messages in WORK/wm.log; sets wm_pid. Returns 1, with openbox's messages on
# the error stream, when it did not take the screen within 30 s (a loaded
# machine can take several seconds); an openbox that ended before taking it
# is started once more. The caller stops it in its clean-up (stop_at_exit
# wm_pid, scripts/lib/cleanup.sh).
start_window_manager() {
  local attempt
  for attempt in 1 2; do
    openbox --sm-disable >"$1/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$wm_pid" 2>/dev/null && break  # still starting after 30 s: give up
    wait "$wm_pid" 2>/dev/null || true
  done
  echo "window manager (attempt $attempt): $(cat "$1/wm.log")" >&2
  return 1
}
