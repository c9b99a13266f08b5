#!/usr/bin/env bash
# Runs the dialect fuzzer for SECONDS (default 600) on a corpus grown from the seeds; prints
# libFuzzer's figures and leaves crash inputs in FUZZ_DIR/artifacts. Build it first with build.sh.
# Usage: bench/fuzz/dialect/run.sh [SECONDS] [extra libFuzzer options]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${FUZZ_DIR:-$root/build-fuzz/dialect}
seconds=${1:-600}
shift || true
mkdir -p "$out/corpus" "$out/artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$out/dialect_fuzzer" "$out/corpus" "$out/seeds" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$@"
