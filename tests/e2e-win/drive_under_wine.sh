#!/usr/bin/env bash
# Runs Ramus.exe as the host does, under wine: the executable in FOLDER (with
# the host's temp file beside it) is started on a private X server, from
# another folder and without arguments; once its dialog is on the screen the
# ACTIONS are carried out as a user would, and the tool must end by itself.
# Exits with the tool's exit status, or 90 and above when driving failed.
#
#   drive_under_wine.sh [--stderr FILE] FOLDER ACTION...
#     key:NAME     a key as xdotool names it (Return, Escape, alt+n, End ...)
#     type:TEXT    typed into the focused box
#     open         the dialog is still open a moment later
#     shot:FILE    a PNG of the dialog's window
#     sh:COMMAND   a shell command run in FOLDER (the host's files changed
#                  while the dialog is open)
# --stderr keeps what the tool (and wine) wrote to its error stream in FILE.
#
# The dialog must appear within 60 s; when a fresh wine prefix shows it
# late, the whole run is tried once more. Every other wait is bounded too.
set -uo pipefail
errors=
if [ "${1:-}" = "--stderr" ]; then
  errors=$2
  shift 2
fi
folder=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run=$here/../../scripts/wine-run.sh
# shellcheck source=../../scripts/lib/xvfb.sh
. "$here/../../scripts/lib/xvfb.sh"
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
  echo "drive_under_wine: $*" >&2
  exit "${2:-90}"
}

start_xvfb "$work" || fail "the X server did not start"

# Starts the tool; `win` is its dialog's X window, or empty after 60 s.
win=
start_tool() {
  (cd / && exec "$wine_run" "$folder/Ramus.exe") >"$work/tool.out" 2>"${errors:-$work/tool.err}" &
  app_pid=$!
  win=
  for _ in $(seq 600); do
    kill -0 "$app_pid" 2>/dev/null || break
    win=$(xdotool search --onlyvisible --name '^Ramus' 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.1
  done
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
sleep 0.5
timeout 10 xdotool windowfocus --sync "$win" || fail "the dialog could not get the keyboard"

for action in "$@"; do
  case "$action" in
    key:*) timeout 10 xdotool key --clearmodifiers "${action#key:}" || fail "could not press ${action#key:}" ;;
    type:*) timeout 10 xdotool type --delay 50 "${action#type:}" || fail "could not type ${action#type:}" ;;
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

for _ in $(seq 600); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the tool did not end after the last action" 92
wait "$app_pid"
status=$?
app_pid=
exit $status
