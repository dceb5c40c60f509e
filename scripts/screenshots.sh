#!/usr/bin/env bash
# Draws the build's pictures of the game (the start menu, the run, a pick-up, the stage, each
# event, the judges, win and lose, home, both shops, the tutorial and the developer menu) into
# build/release/screenshots at 540x1170, and again at a 9:19.5 phone (1080x2340) and a 3:4 tablet
# (1536x2048) into build/release/screenshots/WxH/, in a window under a virtual display where
# xvfb-run is installed and offscreen otherwise; copies the ones the README shows to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target strut
out=build/release/screenshots

# One run of the pictures' script at WIDTH HEIGHT into DIR. The script's pixels are for 540x1170:
# its moves and drags are scaled to the screen, so they land where they would on it.
shoot() {
  local width=$1 height=$2 dir=$3 script="$3/shots.sim"
  mkdir -p "$dir"
  awk -v sx="$width/540" -v sy="$height/1170" '
    BEGIN { split(sx, a, "/"); fx = a[1] / a[2]; split(sy, b, "/"); fy = b[1] / b[2] }
    $1 == "move" && NF == 3 { printf "move %.0f %.0f\n", $2 * fx, $3 * fy; next }
    $1 == "drag" && NF == 3 { printf "drag %.0f %s\n", $2 * fx, $3; next }
    { print }' tests/apps/strut/shots.sim > "$script"
  local run=(build/release/apps/strut/strut --script "$script" --screenshot "$dir"
             --window "${width}x${height}")
  if command -v xvfb-run > /dev/null; then
    ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 $((width + 100))x$((height + 100))x24" \
      "${run[@]}" > /dev/null
  else
    ALSOFT_DRIVERS=null "${run[@]}" > /dev/null
  fi
  rm -f "$script"
}

shoot 540 1170 "$out"
shoot 1080 2340 "$out/1080x2340"
shoot 1536 2048 "$out/1536x2048"
mkdir -p docs
cp "$out/shot-02.png" docs/screenshot.png
cp "$out/1080x2340/shot-06.png" docs/screenshot-1080x2340-twerk.png
cp "$out/1080x2340/shot-09.png" docs/screenshot-1080x2340-dance.png
cp "$out/1536x2048/shot-08.png" docs/screenshot-1536x2048-win.png
cp "$out/1536x2048/shot-10.png" docs/screenshot-1536x2048-sing.png
# The README's how-to-play pictures, a third of the phone's size, one per screen (needs PIL:
# `bash scripts/deps.sh art` installs it).
howto=(start:01 runway:02 pick-up:03 hazards:20 twerk:06 dance:09 song:11 photoshoot:12
       judges:07 win:08 lose:14 shop:17)
if /usr/bin/python3 -c "import PIL" 2> /dev/null; then
  mkdir -p docs/how-to-play
  for pair in "${howto[@]}"; do
    /usr/bin/python3 -c "import sys; from PIL import Image
im = Image.open(sys.argv[1]); im.resize((im.width // 3, im.height // 3), Image.LANCZOS).save(sys.argv[2], optimize=True)" \
      "$out/shot-${pair#*:}.png" "docs/how-to-play/${pair%%:*}.png"
  done
else
  echo "no PIL for python3: docs/how-to-play left as it was (bash scripts/deps.sh art installs it)"
fi
echo "pictures in $out (and $out/1080x2340, $out/1536x2048); docs/screenshot*.png from them"
