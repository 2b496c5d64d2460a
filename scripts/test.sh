#!/usr/bin/env bash
# The whole check, exactly as CI runs it; stops at the first failure:
#   1. the code layout (.clang-format);
#   2. everything built with ASan + UBSan, warnings as errors, every test run
#      (preset ci; the benchmarks are built, not run);
#   3. the library and logic tests again with the portable forms: the text
#      scanners without SSE2, the 128-bit arithmetic in two halves (preset
#      portable);
#   4. the whole tree built optimised with g++ and with clang, warnings as
#      errors, and every test run on each (presets ci-release, ci-clang);
#      then once more with clang under ASan + UBSan (preset ci-clang-asan),
#      whose checks differ from g++'s;
#   5. the fuzz target under libFuzzer for 60 seconds (scripts/fuzz.sh);
#   6. the Windows build and its tests, end to end included, under wine
#      (scripts/test-windows.sh);
#   7. the library and logic tests cross-built, optimised, for 32-bit and
#      64-bit ARM Linux and run under qemu-user (presets armhf, aarch64), and
#      built for x86-64 with a 64-bit long double (preset long-double-64);
#   8. the digest of the portable maths on the five platforms side by side:
#      x86-64 Linux, Windows x64, 32-bit ARM, 64-bit ARM and the 64-bit long
#      double, each checked against the one expected value.
# Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

started=$SECONDS
step_started=$SECONDS
step() {
  if [ "$step_started" -ne "$SECONDS" ]; then echo "   ($((SECONDS - step_started)) s)"; fi
  step_started=$SECONDS
  echo "== $*"
}

step "code layout"
scripts/check-format.sh

# The tests run on Qt's offscreen platform (set by the test presets).
for preset in ci portable ci-release ci-clang ci-clang-asan; do
  step "$preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: tests"
  ctest --preset "$preset" -j "$jobs"
done

step "fuzz"
scripts/fuzz.sh 60

step "Windows (cross build, tests and end to end under wine)"
scripts/test-windows.sh

# The digest is left to the last step, which shows all five builds' digests.
for preset in armhf aarch64 long-double-64; do
  step "$preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: tests"
  ctest --preset "$preset" -j "$jobs" -E '^portable_math_digest$'
done

step "portable maths: the same digest on five platforms"
RAMUS_WINEPREFIX=$PWD/build/windows/wine-prefix scripts/portable-math-digests.sh \
  "x86-64 Linux=build/ci" "Windows x64 (wine)=build/windows" \
  "32-bit ARM Linux (qemu)=build/armhf" "64-bit ARM Linux (qemu)=build/aarch64" \
  "x86-64 Linux, 64-bit long double=build/long-double-64"
step "all tests passed in $((SECONDS - started)) s"
