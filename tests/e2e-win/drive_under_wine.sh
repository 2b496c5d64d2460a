#!/usr/bin/env bash
# Runs Ramus.exe as the host does, under wine: the executable in FOLDER (with
# the host's temp file beside it) is started on a private X server, from
# another folder and without arguments; once its dialog is on the screen the
# ACTIONS are carried out as a user would, and the tool must end by itself.
# Exits with the tool's exit status, or 90 and above when driving failed.
#
#   drive_under_wine.sh [--stderr FILE] [--early] [--wm] FOLDER ACTION...
#     key:NAME     a key as xdotool names it (Return, Escape, alt+n, End ...)
#     type:TEXT    typed into the focused box
#     away         another window is active for a moment, then the dialog
#                  again (with --wm: only a window manager gives wine's
#                  windows the activation back)
#     open         the dialog is still open a moment later
#     shot:FILE    a PNG of the dialog's window
#     sh:COMMAND   a shell command run in FOLDER (the host's files changed
#                  while the dialog is open)
# --stderr keeps what the tool (and wine) wrote to its error stream in FILE.
# --early gives the dialog the keyboard 0.2 s after it is on the screen
# (time for its first frame and for the window system to hand it the
# keyboard), and the first action follows at once, as a quick user's keys
# would: while the tool may still be reading the host file. --wm runs a
# window manager (openbox), which activates the windows as on a desktop.
#
# The dialog must appear within 60 s; when a fresh wine prefix shows it
# late, the whole run is tried once more. Every other wait is bounded too.
set -uo pipefail
errors=
early=
wm=
wm_pid=
while [ $# -gt 0 ]; do
  case $1 in
    --stderr) errors=$2; shift 2 ;;
    --early) early=1; shift ;;
    --wm) wm=1; shift ;;
    *) break ;;
  esac
done
folder=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run=$here/../../scripts/wine-run.sh
# shellcheck source=../../scripts/lib/xvfb.sh
. "$here/../../scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/window.sh
. "$here/../../scripts/lib/window.sh"
# shellcheck source=../../scripts/lib/cleanup.sh
# Without it nothing would be stopped or removed at the end: no run at all.
. "$here/../../scripts/lib/cleanup.sh" || exit 90
work=$(mktemp -d)
remove_at_exit "$work"
xvfb_pid=
app_pid=
stop_at_exit app_pid wm_pid xvfb_pid

fail() {
  echo "drive_under_wine: $*" >&2
  exit "${2:-90}"
}

start_xvfb "$work" || fail "the X server did not start"
if [ -n "$wm" ]; then
  start_window_manager "$work" || fail "the window manager did not start"
fi
# The keyboard to window $1: through the window manager when there is one.
take_keyboard() {
  if [ -n "$wm" ]; then
    timeout 10 xdotool windowactivate --sync "$1"
  else
    timeout 10 xdotool windowfocus --sync "$1"
  fi
}

# Starts the tool; `win` is its dialog's X window, or empty after 60 s.
win=
start_tool() {
  (cd / && exec "$wine_run" "$folder/Ramus.exe") >"$work/tool.out" 2>"${errors:-$work/tool.err}" &
  app_pid=$!
  win=$(wait_for_window "$app_pid" 60)
}

start_tool
if [ -z "$win" ]; then
  echo "drive_under_wine: the dialog did not appear; trying once more" >&2
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  start_tool
fi
[ -n "$win" ] || fail "the dialog did not appear"
# The first frame is painted before the host file is read; give wine a
# moment to put it on the X server, then take the keyboard.
if [ -n "$early" ]; then sleep 0.2; else sleep 0.5; fi
take_keyboard "$win" || fail "the dialog could not get the keyboard"

for action in "$@"; do
  case "$action" in
    key:*) timeout 10 xdotool key --clearmodifiers "${action#key:}" || fail "could not press ${action#key:}" ;;
    type:*) timeout 10 xdotool type --delay 50 "${action#type:}" || fail "could not type ${action#type:}" ;;
    away)
      xmessage -geometry +500+400 other >/dev/null 2>&1 &
      other_pid=$!
      other=$(wait_for_window_named "$other_pid" '^xmessage$' 10) || fail "the other window did not appear"
      take_keyboard "$other" || fail "the other window could not get the keyboard"
      sleep 0.5
      take_keyboard "$win" || fail "the dialog could not get the keyboard back"
      kill "$other_pid" 2>/dev/null
      wait "$other_pid" 2>/dev/null
      sleep 0.3
      ;;
    open)
      sleep 1.5
      kill -0 "$app_pid" 2>/dev/null || fail "the dialog closed, but should have stayed open" 91
      ;;
    shot:*) import -window "$win" "${action#shot:}" || fail "no screenshot" ;;
    sh:*) (cd "$folder" && timeout 10 sh -c "${action#sh:}") || fail "could not run ${action#sh:}" ;;
    *) fail "unknown action $action" ;;
  esac
  sleep 0.2
done

wait_for_exit "$app_pid" 60 || fail "the tool did not end after the last action" 92
wait "$app_pid"
status=$?
app_pid=
exit $status
