#!/usr/bin/env bash
# Installs what is missing, builds the page (Emscripten), and serves it on 127.0.0.1; the
# address is printed. Open it in a phone's browser on this machine, or in a desktop browser,
# where the mouse is the finger. A port may be given (default 8080; 0 takes a free one), and
# --host to serve it on this machine's networks too, for a phone on the same network
# (README "In a browser").
#   bash scripts/web.sh [PORT] [--host[=ADDRESS]]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
host=()
for a in "$@"; do
  case "$a" in
    --host | --host=*) host=("$a") ;;
    *) port=$a ;;
  esac
done
bash scripts/deps.sh web
cmake --preset web > /dev/null
cmake --build --preset web -j "$(nproc)"
exec node scripts/serve-web.mjs build/web/apps/strut-web/page "$port" "${host[@]}"
