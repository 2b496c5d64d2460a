#!/usr/bin/env bash
# Runs the tool as the host does: the executable in FOLDER (with the host's
# temp file beside it) is started on a private X server, optionally under a
# window manager that frames its window, and once its dialog is on the screen
# the steps are played, as the user would. Every wait is bounded.
#
#   run_as_host.sh [--wm] [--stderr FILE] [--file-size-limit KIB] FOLDER STEP...
#
# --file-size-limit starts the tool under that limit on the size of every
# file it writes (ulimit -f).
#
# Steps:
#   KEY            a key press as xdotool names it (Return, Escape, Tab, shift+Tab ...)
#   sleep:SECONDS  a pause
#   open           fails unless the dialog is still on the screen, a moment later
#   sh:COMMAND     a shell command, run in FOLDER
#   shot:FILE      a screenshot of the whole screen (PNG)
#   frame:FILE     the window's outer frame "left top width height" into FILE
#
# Exits with the tool's own exit status once it has ended by itself, or with
# 125 when the run could not be carried out (the message on stderr).
set -uo pipefail
wm=
stderr_file=/dev/stderr
file_size_limit=
while [ $# -gt 0 ]; do
  case $1 in
    --wm) wm=1; shift ;;
    --stderr) stderr_file=$2; shift 2 ;;
    --file-size-limit) file_size_limit=$2; shift 2 ;;
    *) break ;;
  esac
done
folder=$1
shift
# shellcheck source=../../scripts/lib/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/window.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/window.sh"
# shellcheck source=../../scripts/lib/cleanup.sh
# Without it nothing would be stopped or removed at the end: no run at all.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/cleanup.sh" || exit 125
work=$(mktemp -d)
remove_at_exit "$work"
xvfb_pid=
wm_pid=
app_pid=
stop_at_exit app_pid wm_pid xvfb_pid

fail() {
  echo "run_as_host: $*" >&2
  [ -s "$work/xvfb.log" ] && sed 's/^/  Xvfb: /' "$work/xvfb.log" >&2
  exit 125
}

start_xvfb "$work" 640x480x24 || fail "the X server did not start"
# Qt's private runtime folder, so that it has nothing to warn about.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

if [ -n "$wm" ]; then
  start_window_manager "$work" || fail "the window manager did not start"
fi

# The host starts the tool without arguments, from some other directory.
(cd / && { [ -z "$file_size_limit" ] || ulimit -f "$file_size_limit"; } &&
  QT_QPA_PLATFORM=xcb exec "$folder/ramus" 2>"$stderr_file") &
app_pid=$!

win=$(wait_for_window "$app_pid" 60) || fail "the dialog did not appear"
if [ -n "$wm" ]; then
  timeout 10 xdotool windowactivate --sync "$win" || fail "the dialog could not be activated"
else
  timeout 10 xdotool windowfocus --sync "$win" || fail "the dialog could not get the keyboard"
fi
sleep 0.3  # the first frame and the host file, before the first key

# The outer frame: the window manager's parent of the client, or the client
# itself without a window manager.
frame_of() {
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while :; do
    parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}')
    [ -z "$parent" ] || [ "$parent" = "$root" ] && break
    id=$parent
  done
  xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

for step in "$@"; do
  case $step in
    sleep:*) sleep "${step#sleep:}" ;;
    open)
      sleep 1
      kill -0 "$app_pid" 2>/dev/null || fail "the dialog closed"
      xdotool search --onlyvisible --name '^Ramus' >/dev/null || fail "the dialog is not on the screen"
      ;;
    sh:*) (cd "$folder" && eval "${step#sh:}") || fail "the command failed: ${step#sh:}" ;;
    shot:*) timeout 20 import -window root "${step#shot:}" || fail "no screenshot" ;;
    frame:*) frame_of "$win" >"${step#frame:}" || fail "no frame geometry" ;;
    *) timeout 10 xdotool key --clearmodifiers "$step" || fail "the key $step could not be pressed" ;;
  esac
done

wait_for_exit "$app_pid" 60 || fail "the tool did not end after the last step"
wait "$app_pid"
status=$?
app_pid=
exit "$status"
