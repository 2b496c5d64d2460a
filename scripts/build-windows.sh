#!/usr/bin/env bash
# Builds Ramus.exe for 64-bit Windows with mingw-w64 and packs it for users:
# dist/Ramus-<version>-win64.zip holds Ramus.exe and README.txt (Japanese
# and English: where to copy it, what the dialog does, where the settings
# are kept).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target ramus_win32
exe=build/windows/app/win32/Ramus.exe
scripts/check-windows-exe.sh "$exe"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
name=Ramus-$version-win64
stage=build/windows/dist/$name
rm -rf "$stage"
mkdir -p "$stage" dist
cp "$exe" "$stage/Ramus.exe"
# Notepad on every Windows reads UTF-8 with a byte-order mark and CR LF.
{
  printf '\xEF\xBB\xBF'
  sed -e "s/@VERSION@/$version/" -e 's/$/\r/' app/win32/README.txt
} >"$stage/README.txt"

rm -f "dist/$name.zip"
(cd "$stage" && TZ=UTC zip -q -X -D "$OLDPWD/dist/$name.zip" Ramus.exe README.txt)
echo "dist/$name.zip"
unzip -l "dist/$name.zip"
