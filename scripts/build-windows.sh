#!/usr/bin/env bash
# Builds Ramus.exe for 64-bit Windows with mingw-w64 and packs it for users:
# DIST/Ramus-<version>-win64.zip holds Ramus.exe, README.txt (Japanese and
# English: how the host starts it, what it needs, what the dialog does),
# LICENSE.txt and NOTICES.txt (the licences of the runtime libraries linked
# into the executable).
#
#   build-windows.sh [BUILD_DIR [DIST_DIR]]    default build/windows, dist
#
# Two builds of one commit give the same bytes: the executable has no time
# stamp, and the zip's entries are sorted, dated from the commit (or from
# SOURCE_DATE_EPOCH), with fixed permissions and no extra fields.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${1:-build/windows}
dist=${2:-dist}

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target ramus_win32
exe=$build/app/win32/Ramus.exe
scripts/check-windows-exe.sh "$exe"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -n "$epoch" ] || { echo "build-windows: no commit date; set SOURCE_DATE_EPOCH" >&2; exit 1; }
name=Ramus-$version-win64
stage=$build/dist/$name
rm -rf "$stage"
mkdir -p "$stage" "$dist"
cp "$exe" "$stage/Ramus.exe"
# Notepad on every Windows reads UTF-8 with a byte-order mark and CR LF.
as_windows_text() {
  printf '\xEF\xBB\xBF'
  sed -e 's/$/\r/'
}
sed -e "s/@VERSION@/$version/" app/win32/README.txt | as_windows_text >"$stage/README.txt"
as_windows_text <LICENSE >"$stage/LICENSE.txt"
scripts/windows-notices.sh | as_windows_text >"$stage/NOTICES.txt"

chmod 0644 "$stage"/*
touch -d "@$epoch" "$stage"/*
zip_path=$(realpath "$dist")/$name.zip
rm -f "$zip_path"
(cd "$stage" && LC_ALL=C ls | LC_ALL=C sort | TZ=UTC zip -q -X -D "$zip_path" -@)
echo "$dist/$name.zip"
unzip -l "$zip_path"
