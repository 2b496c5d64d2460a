#!/usr/bin/env bash
# Measures the dialog program against its baselines, side by side in one run:
#   1. start to "dialog shown", against a bare Qt window of the same size and
#      against a minimal text window (one edit box, one Japanese label), both
#      up to the handled show event and up to the first painted frame;
#   2. the same with a 10 MB host file beside the tool;
#   3. an accepted OK on 15 levels, from the key press (once the dialog is
#      painted) to the program's exit, against generating and saving the same
#      tree with the library alone.
# Every program runs on the same Qt platform plugin (offscreen unless
# QT_QPA_PLATFORM says otherwise).
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     defaults: build/bench 30
# BUILD_DIR is configured with the bench preset.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-30}

cmake --preset bench -B "$build" >/dev/null
targets=(ramus_probe_accept tree_save_alone startup_timer)
for p in ramus_probe bare_window_probe text_window_probe; do targets+=("${p}_shown" "${p}_painted"); done
cmake --build "$build" -j 2 --target "${targets[@]}" >/dev/null
bin=$build/bench/startup
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crlf() { sed 's/$/\r/'; }
bom() { printf '\xEF\xBB\xBF'; }

host_small() {
  bom
  printf 'hp1 0 0\nhp2 1000 0\nlg0\nly0\nlc1\nlt1\n' | crlf
}

# About 10 MB of the records a large drawing brings: layers, lines, circles,
# arcs and texts.
host_large() {
  bom
  awk 'BEGIN {
    printf "hp1 0 0\r\nhp2 1000 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\n"
    bytes = 0; i = 0
    while (bytes < 10 * 1024 * 1024) {
      x = (i * 37) % 10000 + 0.125; y = (i * 91) % 7000 + 0.5
      if (i % 500 == 0) s = sprintf("ly%X\r\nlc%d\r\n", i / 500 % 16, i / 500 % 9 + 1)
      else if (i % 10 == 0) s = sprintf("ci %.3f %.3f %.3f\r\n", x, y, i % 97 + 1)
      else if (i % 10 == 1) s = sprintf("ci %.3f %.3f %.3f 0 90 1 0\r\n", x, y, i % 53 + 1)
      else if (i % 10 == 2) s = sprintf("ch %.3f %.3f 1 0 \"Text %d\r\n", x, y, i)
      else s = sprintf("%.3f %.3f %.3f %.3f\r\n", x, y, x + 12.75, y - 3.25)
      printf "%s", s
      bytes += length(s); i++
    }
  }'
}

settings_levels() {  # left top p1 p2 p3 p4 p5
  bom
  printf '50\n50\n%s\n1\n30\n100\n0.7\n' "$1" | crlf
}

# Each program in a folder of its own, the tool under its own name.
for mode in shown painted; do
  mkdir -p "$work/$mode"/{small,large,bare,text}
  cp "$bin/ramus_probe_$mode" "$work/$mode/small/ramus"
  cp "$bin/ramus_probe_$mode" "$work/$mode/large/ramus"
  cp "$bin/bare_window_probe_$mode" "$work/$mode/bare/bare_window"
  cp "$bin/text_window_probe_$mode" "$work/$mode/text/text_window"
  host_small >"$work/$mode/small/JWC_TEMP.TXT"
  host_large >"$work/$mode/large/JWC_TEMP.TXT"
done
mkdir -p "$work/accept" "$work/alone"
cp "$bin/ramus_probe_accept" "$work/accept/ramus"
cp "$bin/tree_save_alone" "$work/alone/tree_save_alone"
host_small >"$work/accept/JWC_TEMP.ORIG"
host_small >"$work/alone/JWC_TEMP.ORIG"
settings_levels 15 >"$work/accept/ramus.dat"
settings_levels 15 >"$work/alone/tree_save_alone.dat"

echo "platform: $QT_QPA_PLATFORM, $runs runs each, medians; ratios to the last line of each group"
for mode in shown painted; do
  echo "== start to dialog $mode: against the minimal text window, then the bare window (target at most 1.3)"
  "$bin/startup_timer" "$runs" start "$work/$mode/small/ramus" "$work/$mode/text/text_window"
  "$bin/startup_timer" "$runs" start "$work/$mode/small/ramus" "$work/$mode/bare/bare_window"
  size=$(($(stat -c %s "$work/$mode/large/JWC_TEMP.TXT") / 1024 / 1024))
  echo "== the same with a $size MB host file, against the bare window (target at most 1.5)"
  "$bin/startup_timer" "$runs" start "$work/$mode/large/ramus" "$work/$mode/bare/bare_window"
done
echo "== OK on 15 levels, key press to exit, against the library alone (target at most 1.5)"
"$bin/startup_timer" "$runs" mark "$work/accept/ramus" "$work/alone/tree_save_alone"
lines=$(grep -c '' "$work/accept/JWC_TEMP.TXT")
echo "   (the tool's output: $lines lines)"
