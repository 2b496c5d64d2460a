#!/usr/bin/env bash
# The dialog's start-up on Windows, measured under wine with a warm prefix:
# Ramus.exe (built to end at its first painted frame) against a bare Win32
# window built the same way, in turns, in one run, on one virtual X server.
# Prints the median and the best of each and their ratio, and the sizes.
#
#   bench/win/startup-windows.sh [RUNS]      default 20
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20}

cmake --preset windows-bench >/dev/null
cmake --build --preset windows-bench --target ramus_win32_probe bare_window_win ramus_win32 >/dev/null
bin=build/windows-bench/bench/win

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. scripts/lib/xvfb.sh
start_xvfb "$work" || { echo "the X server did not start" >&2; exit 1; }

cp "$bin/ramus_win32_probe.exe" "$work/Ramus.exe"
cp "$bin/bare_window_win.exe" "$work/Bare.exe"
printf '\xEF\xBB\xBFhp1 0 0\r\nhp2 1000 0\r\n' >"$work/JWC_TEMP.TXT"

# Milliseconds from the start of wine to the program's end.
elapsed() {
  local t0 t1
  t0=$(date +%s%N)
  scripts/wine-run.sh "$1" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

# Warm: the prefix exists and each program has run once.
elapsed "$work/Bare.exe" >/dev/null
elapsed "$work/Ramus.exe" >/dev/null
: >"$work/bare.ms"
: >"$work/ramus.ms"
for _ in $(seq "$runs"); do
  elapsed "$work/Bare.exe" >>"$work/bare.ms"
  elapsed "$work/Ramus.exe" >>"$work/ramus.ms"
done

stats() { sort -n "$1" | awk '{a[NR] = $1} END {printf "%d %d\n", a[int((NR + 1) / 2)], a[1]}'; }
read -r bare_median bare_best < <(stats "$work/bare.ms")
read -r ramus_median ramus_best < <(stats "$work/ramus.ms")
echo "start to first painted frame under wine, $runs runs each (ms): median / best"
echo "  bare Win32 window: $bare_median / $bare_best"
echo "  Ramus.exe:         $ramus_median / $ramus_best"
awk -v r="$ramus_median" -v b="$bare_median" 'BEGIN {printf "  ratio of medians: %.2f (at most 1.5 wanted)\n", r / b}'
echo "sizes (bytes): Ramus.exe $(stat -c %s build/windows-bench/app/win32/Ramus.exe) (Release)," \
  "bare window $(stat -c %s "$bin/bare_window_win.exe")"
