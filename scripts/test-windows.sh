#!/usr/bin/env bash
# The Windows build and its tests, on this Linux machine: cross-builds the
# core, the tool's logic, Ramus.exe and their tests with mingw-w64, checks
# that Ramus.exe needs only system DLLs of Windows 7, that a second build in
# another folder gives the same executable and zip, runs the tests under
# wine, then runs Ramus.exe end to end under wine on a virtual X server with
# host files made by the (native) substitute host, and the example tools,
# built against the installed Windows package, through the substitute host.
# One fresh wine prefix per run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

export RAMUS_WINEPREFIX=$PWD/build/windows/wine-prefix
rm -rf "$RAMUS_WINEPREFIX" "$RAMUS_WINEPREFIX.lock"

echo "== Windows build (mingw-w64)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
exe=build/windows/app/win32/Ramus.exe
scripts/check-windows-exe.sh "$exe"

echo "== Reproducible: the executable and the zip of a second, fresh build in another folder"
rm -rf build/windows-repro build/windows-dist build/windows-repro-dist
scripts/build-windows.sh build/windows build/windows-dist >/dev/null
scripts/build-windows.sh build/windows-repro build/windows-repro-dist >/dev/null
cmp "$exe" build/windows-repro/app/win32/Ramus.exe
zip=$(ls build/windows-dist/Ramus-*-win64.zip)
cmp "$zip" "build/windows-repro-dist/$(basename "$zip")"
[ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "LICENSE.txt NOTICES.txt README.txt Ramus.exe " ] ||
  { echo "$zip: unexpected entries: $(unzip -Z1 "$zip" | tr '\n' ' ')" >&2; exit 1; }
echo "identical: $exe and $zip ($(stat -c %s "$zip") bytes)"

echo "== Windows tests (wine)"
ctest --preset windows -j "$jobs"

echo "== The example tools for Windows, against the installed package"
examples=build/windows-examples
rm -rf "$examples"
cmake --install build/windows --prefix "$examples/prefix" --component JwwGaibu >/dev/null
cmake -S examples -B "$examples/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DJwwGaibu_DIR="$PWD/$examples/prefix/lib/cmake/JwwGaibu" >/dev/null
cmake --build "$examples/build" -j "$jobs"

echo "== Ramus.exe and the example tools end to end (wine, Xvfb, xdotool)"
cmake -S . -B build/windows-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAMUS_GUI=OFF -DRAMUS_WERROR=ON \
  -DRAMUS_WINDOWS_EXE="$PWD/$exe" -DRAMUS_WINDOWS_HOLD_FILE="$PWD/build/windows/tests/e2e-win/hold_file.exe" \
  -DRAMUS_WINDOWS_EXAMPLES="$PWD/$examples/build" >/dev/null
cmake --build build/windows-host -j "$jobs" --target subhost WineHostRun_e2e_test
ctest --test-dir build/windows-host -L windows --output-on-failure
echo "== Windows: all tests passed"
