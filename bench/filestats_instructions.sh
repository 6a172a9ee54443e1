#!/usr/bin/env bash
# Instructions per byte of the file analysis under callgrind, on the first 64 MiB of the
# benchmark file (text-like, as bench/filestats_bench makes it): the byte counts alone, and
# with every randomness figure and the entropy map. Only the work on the bytes read is
# counted (callgrind collects inside RangeScanner::add, on every reading thread), so
# start-up, the system's reads and the cat anchor stay out.
#
# Usage: bench/filestats_instructions.sh BUILD_DIR   (a Release build with benchmarks)
set -euo pipefail
build="$1"
bench="$build/bench/filestats_bench"
source_file="${KESTRUNE_BENCH_FILE:-${TMPDIR:-/tmp}/kestrune-filestats-1GiB.bin}"
[ -f "$source_file" ] || "$bench" --benchmark_filter='^BM_FileAnalysis/' >/dev/null
sample="$(mktemp)"
trap 'rm -f "$sample" "$sample".out' EXIT
head -c $((64 * 1024 * 1024)) "$source_file" >"$sample"

for benchmark in BM_FileAnalysis BM_FileAnalysisWithRandomness; do
  report="$(KESTRUNE_BENCH_FILE="$sample" valgrind --tool=callgrind \
    --callgrind-out-file="$sample.out" '--toggle-collect=RangeScanner::add(*' \
    "$bench" --benchmark_filter="^$benchmark/" 2>&1)"
  instructions="$(grep -oP 'Collected : \K[0-9]+' <<<"$report")"
  iterations="$(grep -oP "^$benchmark/iterations:\K[0-9]+" <<<"$report" | head -1)"
  awk -v name="$benchmark" -v ir="$instructions" -v n="$iterations" \
    'BEGIN { printf "%s: %.2f instructions per byte\n", name, ir / (n * 64 * 1024 * 1024) }'
done
