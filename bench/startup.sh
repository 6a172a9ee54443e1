#!/usr/bin/env bash
# Start-up of Kestrune against a minimal Qt Widgets window, measured the same way for both:
# each program is started in turn on one Xvfb display, RUNS times (after one start of each
# that is not counted, so both find the same warm caches). Prints the median time from start
# to the first mapped window and the median resident memory once it has painted, and the
# ratios. Needs a build configured with -DKESTRUNE_BENCHMARKS=ON (default: build-rel).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-rel}" && pwd)"
runs="${RUNS:-15}"
cmake --build "$build" --target kestrune mapwatch minimalwindow >/dev/null

display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -S "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
runtime="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"

measure() { "$build/bench/mapwatch" "$@"; }
kestrune="$build/app/kestrune"
minimal="$build/bench/minimalwindow"
measure "$kestrune" >/dev/null
measure "$minimal" >/dev/null
: >"$build/startup-kestrune.txt"
: >"$build/startup-minimal.txt"
for _ in $(seq "$runs"); do
  measure "$kestrune" >>"$build/startup-kestrune.txt"
  measure "$minimal" >>"$build/startup-minimal.txt"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { cut -d' ' -f"$1" "$build/startup-$2.txt" | median; }
awk -v kw="$(column 1 kestrune)" -v mw="$(column 1 minimal)" \
    -v kc="$(column 2 kestrune)" -v mc="$(column 2 minimal)" \
    -v kk="$(column 3 kestrune)" -v mk="$(column 3 minimal)" -v runs="$runs" 'BEGIN {
  printf "medians of %d starts each\n", runs
  printf "start to first mapped window: Kestrune %.1f ms, minimal window %.1f ms: %.2f x\n", kw, mw, kw / mw
  printf "main-thread CPU by then:      Kestrune %.1f ms, minimal window %.1f ms: %.2f x\n", kc, mc, kc / mc
  printf "resident memory once painted: Kestrune %.1f MB, minimal window %.1f MB\n", kk / 1024, mk / 1024
}'
