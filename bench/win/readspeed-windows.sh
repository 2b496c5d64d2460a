#!/usr/bin/env bash
# OpenTempFile of the Windows build under wine against the Linux build of the
# same tree, in turns on the same host files: ReadSpeed_bench writes its
# files, bench/read_once/ReadOnce.cpp is built natively (preset bench) and
# cross (preset windows-bench), and every file of 1 M entities is read ROUNDS
# times (default 5) by each build in turn, each read a fresh process. The
# time is taken inside the process, around OpenTempFile alone, so wine's own
# start is not counted. Prints the best time of each and their ratio, and
# the same for the Linux build with 4 KiB pages only (its large lists may get
# 2 MiB pages on Linux; the Windows build's get 4 KiB pages). With
# REF, the Windows build of that commit's library is timed in the same turns
# (a column of its own).
#
#   bench/win/readspeed-windows.sh [ROUNDS [REF]]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
ref=${2:-}
scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

export WINEPREFIX=${RAMUS_WINEPREFIX:-$PWD/build/wine}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

quiet() {  # runs a build step, showing its output only when it fails
  "$@" >"$work/step.log" 2>&1 || { cat "$work/step.log" >&2; return 1; }
}
echo "== building the Linux and the Windows reader"
quiet cmake --preset bench
quiet cmake --build --preset bench -j "$jobs" --target ReadOnce ReadSpeed_bench
quiet cmake --preset windows-bench
quiet cmake --build --preset windows-bench -j "$jobs" --target ReadOnce
linux=build/bench/bench/win/ReadOnce
windows=build/windows-bench/bench/win/ReadOnce.exe
old=
if [ -n "$ref" ]; then
  echo "== building the Windows reader of $ref"
  mkdir -p "$work/old"
  git archive "$ref" | tar -x -C "$work/old"
  quiet cmake -S "$work/old" --preset windows-bench -DRAMUS_BENCH=OFF
  quiet cmake --build "$work/old/build/windows-bench" -j "$jobs" --target jww/libjwwgaibu.a util/libmyfunc.a
  old=$work/ReadOnce-old.exe
  quiet x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -I"$work/old/include" bench/read_once/ReadOnce.cpp \
    "$work/old/build/windows-bench/jww/libjwwgaibu.a" "$work/old/build/windows-bench/util/libmyfunc.a" \
    -static -static-libgcc -static-libstdc++ -lpsapi -o "$old"
fi

echo "== writing the host files"
mkdir -p "$work/files"
build/bench/bench/ReadSpeed_bench --write-files "$work/files"
rm -f "$work"/files/*_2000000.TXT

# One X server and one wine server for all the runs, idle between them, so
# that neither starts or ends beside a measured read. Warm: the prefix is
# made, and wine's own files are in the page cache.
. scripts/lib/xvfb.sh
start_xvfb "$work" || { echo "the X server did not start" >&2; exit 1; }
# Wine sees the root of the file system as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
scripts/wine-run.sh "$windows" "$(windows_path "$work/files/plain_utf8_1000000.TXT")" >/dev/null
wineserver -w
wineserver -p
scripts/wine-run.sh "$windows" "$(windows_path "$work/files/plain_utf8_1000000.TXT")" >/dev/null
scripts/wine-run.sh "$windows" "$(winepath -w "$work/files/plain_utf8_1000000.TXT" 2>/dev/null)" >/dev/null

min() { awk -v a="$1" -v b="$2" 'BEGIN{print (b<a)?b:a}'; }
printf '\n%-24s %7s %9s %9s %8s %10s %8s' file MB "Linux ms" "wine ms" ratio "Linux 4K" ratio
[ -n "$old" ] && printf ' %12s' "$ref wine ms"
printf '\n'
for f in "$work"/files/*.TXT; do
  bytes=$(stat -c %s "$f")
  wf=$(windows_path "$f")
  best_l=1e300 best_w=1e300 best_o=1e300 best_s=1e300
  for _ in $(seq "$rounds"); do
    read -r ms _ n_l < <("$linux" "$f")
    best_l=$(min "$best_l" "$ms")
    read -r ms _ _ < <("$linux" --small-pages "$f")
    best_s=$(min "$best_s" "$ms")
    read -r ms _ n_w < <(scripts/wine-run.sh "$windows" "$wf" | tr -d '\r')
    best_w=$(min "$best_w" "$ms")
    [ "$n_l" = "$n_w" ] || { echo "the builds read different entity counts from $f" >&2; exit 1; }
    if [ -n "$old" ]; then
      read -r ms _ n_o < <(scripts/wine-run.sh "$old" "$wf" | tr -d '\r')
      best_o=$(min "$best_o" "$ms")
      [ "$n_l" = "$n_o" ] || { echo "$ref reads different entity counts from $f" >&2; exit 1; }
    fi
  done
  awk -v name="$(basename "$f" .TXT)" -v bytes="$bytes" -v l="$best_l" -v w="$best_w" -v s="$best_s" \
    'BEGIN{printf "%-24s %7.1f %9.1f %9.1f %7.2fx %10.1f %7.2fx", name, bytes/1e6, l, w, w/l, s, w/s}'
  [ -n "$old" ] && printf ' %12.1f' "$best_o"
  printf '\n'
done
echo "ratio: best time of the Windows build under wine / best time of the Linux build (with its own pages, then"
echo "with 4 KiB pages only), $rounds reads each in turns"
