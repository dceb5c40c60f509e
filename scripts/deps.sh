#!/usr/bin/env bash
# Installs the Debian packages Strut needs when any is missing (sudo when not root).
#   bash scripts/deps.sh            the desktop game, its tests and tools
#   bash scripts/deps.sh web        also the page's build: Emscripten (which brings Node.js)
#   bash scripts/deps.sh browser    also the page's test: Chromium and its driver, and npm
#   bash scripts/deps.sh art        the art pipeline's tools (content/art/make.sh): Blender, and for
#                                   the sounds MIDI (mido), fluidsynth with a GM font, sox, oggenc
set -euo pipefail
packages=(cmake g++ make git clang-format libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libopenal-dev libstb-dev libtinygltf-dev nlohmann-json3-dev
  fonts-cherrybomb fonts-quicksand xvfb xauth clang-14 libclang-rt-14-dev)
for group in "$@"; do
  case "$group" in
    web) packages+=(emscripten node-acorn nodejs) ;;
    browser)
      packages+=(emscripten node-acorn nodejs chromium chromium-driver)
      # Node.js from elsewhere may bring its own npm; Debian's is only needed without one.
      command -v npm > /dev/null || packages+=(npm)
      ;;
    art) packages+=(blender python3-numpy python3-pil python3-mido fluidsynth fluid-soundfont-gm sox vorbis-tools) ;;
    *) echo "deps.sh: unknown group $group (web, browser, art)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Passed on the command line: sudo resets the environment, so an exported value would not reach
# apt-get, and a package's configuration could stop to ask questions.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
