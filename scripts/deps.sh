#!/usr/bin/env bash
# Installs the Debian packages Strut needs when any is missing (sudo when not root).
set -euo pipefail
packages=(cmake g++ make git clang-format libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libopenal-dev libstb-dev
  fonts-cherrybomb fonts-quicksand xvfb xauth clang-14 libclang-rt-14-dev)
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
