#!/usr/bin/env bash
# Runs the tool as the host does: the executable in FOLDER (with the host's
# temp file beside it) is started on a private X server, and once its dialog
# is on the screen one key is pressed, as the user would. Exits 0 when the
# tool ended by itself with status 0. Every wait is bounded.
#
#   run_as_host.sh FOLDER KEY     (KEY as xdotool names it: Return, Escape ...)
set -uo pipefail
folder=$1
key=$2
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "run_as_host: $*" >&2
  [ -s "$work/xvfb.log" ] && sed 's/^/  Xvfb: /' "$work/xvfb.log" >&2
  exit 1
}

# The server picks a free display number itself and reports it when ready.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "the X server did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# The host starts the tool without arguments, from some other directory.
(cd / && QT_QPA_PLATFORM=xcb exec "$folder/ramus") &
app_pid=$!

win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ramus' | head -n1)
[ -n "$win" ] || fail "the dialog did not appear"
timeout 10 xdotool windowfocus --sync "$win" || fail "the dialog could not get the keyboard"
timeout 10 xdotool key "$key" || fail "the key could not be pressed"

for _ in $(seq 600); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the tool did not end after the key press"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the tool ended with status $status"
exit 0
