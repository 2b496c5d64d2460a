#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, builds the benchmarks, and runs the fuzz target for a short
# bounded time. Fails on the first failure.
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

echo "== fuzz"
scripts/fuzz.sh 60
echo "== all tests passed"
