#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, builds the benchmarks, and runs the fuzz target for a short
# bounded time, then the Windows build and its tests under wine. Fails on
# the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

echo "== build (ASan + UBSan)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAMUS_SANITIZE=ON -DRAMUS_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"

echo "== tests"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600

echo "== library tests with the portable text scanners (no SSE2)"
cmake -S . -B build/portable -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAMUS_SANITIZE=ON -DRAMUS_NO_SIMD=ON \
  -DRAMUS_GUI=OFF -DRAMUS_TOOLS=OFF >/dev/null
portable=(TextFile_test JwwRead_test JwwReadEnt_test SaveTempFile_test RoundTrip_test)
cmake --build build/portable -j "$jobs" --target "${portable[@]}"
for t in "${portable[@]}"; do
  build/portable/tests/"$t" --gtest_brief=1
done

echo "== fuzz"
scripts/fuzz.sh 60

echo "== Windows (cross build, tests and end to end under wine)"
scripts/test-windows.sh
echo "== all tests passed"
