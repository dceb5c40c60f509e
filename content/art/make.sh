#!/usr/bin/env bash
# Makes every art asset again from its script: each content/art/**/*.py is run by Blender,
# headless, and writes its outputs beside itself (a .glb, with a .txt of the meshes' sizes).
# The icon atlas (content/art/icons/icons.py) is made from the model scripts, so it runs last,
# and again whenever a model script is made; the page's app icon is painted from the atlas after it.
# The outputs are committed, so neither the game's build nor CI needs Blender; the art check
# in the test suite fails when a script changed and its output was not made again.
#   bash content/art/make.sh          all of them
#   bash content/art/make.sh FILE.py  one
# The music and effects under content/art/sound are made by their own script, which this runs
# last when it makes everything (bash content/art/sound/make.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v blender > /dev/null || bash scripts/deps.sh art
icons=content/art/icons/icons.py
mapfile -t scripts < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else git ls-files 'content/art/*.py' ':!content/art/sound/*' ':!content/art/appicon/*' ':!content/art/models/artkit.py'; fi)
mapfile -t scripts < <(for s in "${scripts[@]}"; do [ "$s" = "$icons" ] || echo "$s"; done
  for s in "${scripts[@]}"; do case "$s" in "$icons" | content/art/models/*) echo "$icons"; break ;; esac; done)
for s in "${scripts[@]}"; do
  echo "art: $s"
  blender -b --factory-startup -P "$s" > /tmp/strut-art.log 2>&1 || { cat /tmp/strut-art.log; exit 1; }
  # Blender 3.4's exporter still reports a Python error in some add-ons without failing.
  if grep -q '^Traceback' /tmp/strut-art.log; then cat /tmp/strut-art.log; exit 1; fi
done
# The page's app icon is painted from the atlas with PIL (not in Blender), after it.
if [ $# -eq 0 ] || printf '%s\n' "${scripts[@]}" | grep -qx "$icons"; then
  # Blender writes the atlas with light compression; the page downloads it, so it is packed
  # again, losslessly (the same pixels, about 40% fewer bytes).
  /usr/bin/python3 -c "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); im.save(sys.argv[1], optimize=True)" \
    content/art/icons/icons.png
  echo "art: content/art/appicon/appicon.py"
  /usr/bin/python3 content/art/appicon/appicon.py
fi
[ $# -gt 0 ] || bash content/art/sound/make.sh
