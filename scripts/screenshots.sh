#!/usr/bin/env bash
# Draws the build's pictures of the game (the start menu, the run, a pick-up, the stage) into
# build/release/screenshots, in a window under a virtual display where xvfb-run is installed and
# offscreen otherwise, and copies the one the README shows to docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target strut
out=build/release/screenshots
run=(build/release/apps/strut/strut --script tests/apps/strut/shots.sim --screenshot "$out"
     --window 540x1170)
if command -v xvfb-run > /dev/null; then
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 640x1270x24" "${run[@]}" > /dev/null
else
  ALSOFT_DRIVERS=null "${run[@]}" > /dev/null
fi
mkdir -p docs
cp "$out/shot-02.png" docs/screenshot.png
echo "pictures in $out; docs/screenshot.png is the run"
