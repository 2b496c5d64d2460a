#!/usr/bin/env bash
# Builds the tool and the substitute host (preset release, in build/release)
# and runs the tool the way the host does: the host's temp file with two
# indicated points and the current attributes is prepared beside the tool,
# the dialog opens, and after it closes the tree it drew is rendered to
# build/release/tree.png.
#
# Without a display it starts a virtual X server (Xvfb) itself, saves a
# screenshot of the dialog (build/release/tree-dialog.png) and accepts the dialog
# with Enter, so that the run still ends with a tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

echo "== build (Release)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

picture=build/release/tree.png
screenshot=build/release/tree-dialog.png
# The host's state: two indicated points, layer group 0, layer 0, colour 2
# (black), solid line type, thinnest width.
run=(build/release/tools/subhost run build/release/app/ramus -o "$picture"
     --p1 0,0 --p2 0,100 --lgrp 0 --lay 0 --col 2 --ltp 1 --wid 0)

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "== the dialog opens: set the tree and press OK (or Cancel)"
  exec "${run[@]}"
fi

echo "== no display: starting a virtual X server (Xvfb); the dialog will be accepted with Enter"
. scripts/lib/cleanup.sh
work=$(mktemp -d)
remove_at_exit "$work"
xvfb_pid=
host_pid=
stop_at_exit host_pid xvfb_pid
fail() {
  echo "run: $*" >&2
  exit 1
}

. scripts/lib/xvfb.sh
. scripts/lib/window.sh
start_xvfb "$work" || fail "the X server did not start: $(cat "$work/xvfb.log")"
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

"${run[@]}" &
host_pid=$!

window=$(wait_for_window "$host_pid" 30) || fail "the dialog did not appear"

sleep 0.5  # let the dialog paint itself before the screenshot
import -window root "$screenshot"
timeout 10 xdotool windowfocus --sync "$window" || fail "the dialog could not get the keyboard"
timeout 10 xdotool key Return || fail "Enter could not be pressed"

status=0
wait "$host_pid" || status=$?
host_pid=
[ "$status" -eq 0 ] || fail "the run failed (status $status)"
echo "dialog screenshot: $screenshot"
