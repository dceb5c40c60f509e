#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game's window (the mouse is the finger).
# Extra arguments go to the game: --sound for the sound switch on this run, --window WxH for a
# size, --verbose for every log line.
#
# On a built tree it starts the game at once: the package check runs again only when the list of
# packages or the installed ones changed (a stamp in the build folder), cmake's configure only
# when there is no build folder (a build re-runs it by itself when a CMakeLists.txt changed), and
# the build only when a source is newer than the last build. A build shows one progress line and
# keeps cmake's output in build/release/play-build.log, whose end is shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
game=$build/apps/strut/strut

# The window needs a display: say so before minutes of building, and what works without one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 << EOF
play.sh: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window
cannot open. Without one:
  xvfb-run -a -s "-screen 0 800x1400x24" bash scripts/play.sh   the game on a virtual display
                                      (xvfb-run comes with bash scripts/deps.sh)
  bash scripts/screenshots.sh    pictures of a scripted run, drawn offscreen, into $build/screenshots
  $game --script FILE --screenshot DIR    any strut-sim script drawn offscreen (after a build)
  $build/apps/strut-sim/strut-sim run FILE    the game headless, by script (see the README)
EOF
  exit 1
fi

mkdir -p "$build"
deps_stamp=$build/.play-deps
deps_now="$(cksum < scripts/deps.sh) $(stat -c %Y /var/lib/dpkg/status 2> /dev/null || echo none)"
if [ "$(cat "$deps_stamp" 2> /dev/null)" != "$deps_now" ]; then
  bash scripts/deps.sh
  # Read again: an install changes the packages' status file.
  echo "$(cksum < scripts/deps.sh) $(stat -c %Y /var/lib/dpkg/status 2> /dev/null || echo none)" > "$deps_stamp"
fi

built_stamp=$build/.play-built
needs_build() {
  [ -x "$game" ] && [ -f "$built_stamp" ] || return 0
  # Anything the game is made of, newer than the last build that finished.
  [ -n "$(find apps content game platform render services cmake CMakeLists.txt CMakePresets.json \
    -newer "$built_stamp" -print -quit 2> /dev/null)" ]
}

if needs_build; then
  log=$build/play-build.log
  first=""
  [ -x "$game" ] || first=" (the first build takes a few minutes)"
  began=$SECONDS
  # Taken before the build: a file saved while it runs is newer and builds next time.
  touch "$built_stamp.new"
  show() { if [ -t 2 ]; then printf '\r%s' "$1" >&2; fi; }
  [ -t 2 ] || echo "play.sh: building the game$first; the output goes to $log" >&2
  status=0
  {
    [ -f "$build/CMakeCache.txt" ] || cmake --preset release
    cmake --build --preset release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target strut
  } > "$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    percent=$(grep -o '^\[ *[0-9]*%\]' "$log" 2> /dev/null | tail -n 1 | tr -dc '0-9' || true)
    show "play.sh: building the game$first: ${percent:-0}%   "
    sleep 0.2
  done
  wait "$pid" || status=$?
  show $'\n'
  if [ "$status" -ne 0 ]; then
    echo "play.sh: the build failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    rm -f "$built_stamp.new"
    exit "$status"
  fi
  mv "$built_stamp.new" "$built_stamp"
  data="${STRUT_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Strut}"
  echo "play.sh: built in $((SECONDS - began)) s; the game keeps its progress in $data" >&2
fi
exec "$game" "$@"
