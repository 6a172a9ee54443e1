#!/usr/bin/env bash
# Start-up of Kestrune against a minimal Qt Widgets window (empty, and with one line of text),
# measured the same way for all: each program is started in turn on one Xvfb display, RUNS
# times (after one start of each that is not counted, so all find the same warm caches). Prints the median time from start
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
programs=(kestrune minimal text)
run() {
  case "$1" in
    kestrune) measure "$kestrune" ;;
    minimal) measure "$minimal" ;;
    text) measure "$minimal" --text ;;
  esac
}
for program in "${programs[@]}"; do
  run "$program" >/dev/null
  : >"$build/startup-$program.txt"
done
for _ in $(seq "$runs"); do
  for program in "${programs[@]}"; do
    run "$program" >>"$build/startup-$program.txt"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { cut -d' ' -f"$1" "$build/startup-$2.txt" | median; }
awk -v runs="$runs" \
    -v kw="$(column 1 kestrune)" -v mw="$(column 1 minimal)" -v tw="$(column 1 text)" \
    -v kc="$(column 2 kestrune)" -v mc="$(column 2 minimal)" -v tc="$(column 2 text)" \
    -v kk="$(column 3 kestrune)" -v mk="$(column 3 minimal)" -v tk="$(column 3 text)" 'BEGIN {
  printf "medians of %d starts each; ratios against the empty window, then the window with text\n", runs
  printf "start to first mapped window: Kestrune %.1f ms, empty %.1f ms, with text %.1f ms: %.2f x, %.2f x\n", kw, mw, tw, kw / mw, kw / tw
  printf "main-thread CPU by then:      Kestrune %.1f ms, empty %.1f ms, with text %.1f ms: %.2f x, %.2f x\n", kc, mc, tc, kc / mc, kc / tc
  printf "resident memory once painted: Kestrune %.1f MB, empty %.1f MB, with text %.1f MB\n", kk / 1024, mk / 1024, tk / 1024
}'
