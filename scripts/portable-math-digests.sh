#!/usr/bin/env bash
# The digest of the portable maths in each of the given builds, side by
# side. Each build's test portable_math_digest checks its digest against the
# one expected value (tests/portablemath/CMakeLists.txt), run as that build
# runs its tests (under wine or qemu-user for the cross builds); so the
# builds agree when all of them pass. Fails when one does not, after every
# build has been shown.
#
#   portable-math-digests.sh "LABEL=BUILD_DIR"...
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
expected=
for pair in "$@"; do
  label=${pair%%=*}
  dir=${pair#*=}
  if out=$(ctest --test-dir "$dir" -R '^portable_math_digest$' --no-tests=error -V 2>&1); then
    verdict=expected
  else
    verdict=DIFFERS
    failed=1
  fi
  # ctest -V prefixes each line of the test's output with the test's number.
  digest=$(sed -n 's/^[0-9]*: \([0-9a-f]\{16\}\)$/\1/p' <<<"$out" | head -n 1)
  [ -n "$expected" ] || expected=$(sed -n 's/.*--expect"* "*\([0-9a-f]\{16\}\).*/\1/p' <<<"$out" | head -n 1)
  printf '  %-36s %-16s  %s\n' "$label" "${digest:-(no digest)}" "$verdict"
done
echo "  expected: ${expected:-(not found)}"
exit $failed
