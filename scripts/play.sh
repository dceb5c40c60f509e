#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game's window (the mouse is the finger).
# Extra arguments go to the game: --sound for the sound switch on this run, --window WxH for a size.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target strut
exec build/release/apps/strut/strut "$@"
