#!/usr/bin/env bash
# Renders docs/screenshots/*.png: every page after a typical Calculate and the about window,
# on a virtual X11 display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target kestrune_screenshots
cd "$root"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$root/build/release/tools/kestrune_screenshots" docs/screenshots README.md
