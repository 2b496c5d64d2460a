#!/usr/bin/env bash
# OpenTempFile of this tree against OpenTempFile of another commit (default
# main), in turns on the same host files: ReadSpeed_bench writes its files,
# each tree's library is built (preset library) with the one-file driver
# bench/read_once/ReadOnce.cpp, and every file is read ROUNDS times (default
# 5) by each build in turn, each read a fresh process. Prints the best time
# of each, their ratio, and each build's peak memory above an idle process
# per byte of the file.
#
#   bench/readspeed-against.sh [REF] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
ref=${1:-main}
rounds=${2:-5}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_driver() {  # TREE OUT
  cmake -S "$1" --preset library >/dev/null
  cmake --build "$1/build/library" -j "$jobs" --target jww/libjwwgaibu.a util/libmyfunc.a >/dev/null
  c++ -std=c++20 -O2 -I"$1/include" bench/read_once/ReadOnce.cpp \
    "$1/build/library/jww/libjwwgaibu.a" "$1/build/library/util/libmyfunc.a" -ldl -o "$2"
}

echo "== building $ref and this tree"
mkdir -p "$work/old"
git archive "$ref" | tar -x -C "$work/old"
build_driver "$work/old" "$work/read-old"
build_driver "$PWD" "$work/read-new"

echo "== writing the host files"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target ReadSpeed_bench >/dev/null
mkdir -p "$work/files"
build/bench/bench/ReadSpeed_bench --write-files "$work/files"
printf 'hk 1\r\n' >"$work/idle.txt"

idle() {  # DRIVER: the peak of a process that reads a one-line file
  "$1" "$work/idle.txt" | awk '{print $2}'
}
idle_old=$(idle "$work/read-old")
idle_new=$(idle "$work/read-new")

printf '\n%-24s %7s %9s %9s %8s %8s %8s\n' file MB "$ref ms" "this ms" speedup "old B/B" "new B/B"
for f in "$work"/files/*.TXT; do
  bytes=$(stat -c %s "$f")
  best_old=1e300 best_new=1e300 peak_old=0 peak_new=0
  for _ in $(seq "$rounds"); do
    read -r ms kb n_old < <("$work/read-old" "$f")
    best_old=$(awk -v a="$best_old" -v b="$ms" 'BEGIN{print (b<a)?b:a}')
    peak_old=$kb
    read -r ms kb n_new < <("$work/read-new" "$f")
    best_new=$(awk -v a="$best_new" -v b="$ms" 'BEGIN{print (b<a)?b:a}')
    peak_new=$kb
    [ "$n_old" = "$n_new" ] || { echo "the builds read different entity counts from $f" >&2; exit 1; }
  done
  awk -v name="$(basename "$f" .TXT)" -v bytes="$bytes" -v o="$best_old" -v n="$best_new" \
    -v po="$peak_old" -v pn="$peak_new" -v io="$idle_old" -v in_="$idle_new" \
    'BEGIN{printf "%-24s %7.1f %9.1f %9.1f %7.2fx %8.2f %8.2f\n", name, bytes/1e6, o, n, o/n, (po-io)*1024/bytes, (pn-in_)*1024/bytes}'
done
echo "speedup: best $ref time / best time of this tree, $rounds reads each in turns, fresh processes"
