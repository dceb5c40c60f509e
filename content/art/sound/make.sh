#!/usr/bin/env bash
# Makes the game's music and effects again from content/art/sound/sounds.py: MIDI patterns
# (python3-mido) played by fluidsynth through Debian's FluidR3 GM sound font, levelled with sox,
# encoded with oggenc. The .ogg files are committed, so neither the build nor CI needs these
# tools; the sound check in the test suite fails when the script changed and they were not made
# again.
#   bash content/art/sound/make.sh          all of them
#   bash content/art/sound/make.sh NAME...  some (backgroundRunner, good, ...)
set -euo pipefail
cd "$(dirname "$0")/../../.."
for tool in fluidsynth sox oggenc; do
  command -v "$tool" > /dev/null || { bash scripts/deps.sh art; break; }
done
[ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ] || bash scripts/deps.sh art
# Debian's own Python, where python3-mido and python3-numpy are installed.
/usr/bin/python3 content/art/sound/sounds.py "$@"
