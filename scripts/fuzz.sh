#!/usr/bin/env bash
# Fuzzes the temp-file reader for SECONDS (default 60): builds the libFuzzer
# target with clang (preset fuzz, in build/fuzz), runs it on a copy of the
# seed corpus with the host-file dictionary, and fails when it finds a crash,
# a leak, a sanitizer report, a hang of more than 10 s on one input or more
# than 2 GB of memory. The input that failed is kept in build/fuzz/artifacts/;
# any build's fuzz target replays it: build/<preset>/fuzz/ReadTempFile_fuzz FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2

. scripts/lib/cleanup.sh
work=$(mktemp -d)
remove_at_exit "$work"
cp -r fuzz/corpus "$work/corpus"
mkdir -p build/fuzz/artifacts

# libFuzzer stops by itself after -max_total_time; the outer limit only
# guards against a run that does not come back at all.
timeout --kill-after=30 $((seconds + 120)) \
  build/fuzz/fuzz/ReadTempFile_fuzz "$work/corpus" -dict=fuzz/host.dict \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
