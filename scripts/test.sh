#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once optimised (gcc, the
# "check" preset: the release build without debug information; the benchmarks are built there,
# so they keep compiling, not run), once under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, the "sanitize" preset, whose tree also holds the fuzzing harnesses). Warnings are
# errors. Then the page is built for browsers and played in headless Chromium as a phone (and
# strut-sim's report pages opened there), and
# the stored-file readers are fuzzed for a bounded time (STRUT_FUZZ_SECONDS each, 40 by default,
# as many at once as there are processors; 0 skips it).
# Each step ends with its wall time and the processor time it took, e.g. "== check: 312 s wall,
# 590 s cpu (560 user + 30 sys)": on a busy machine the cpu figure is the one to compare.
set -euo pipefail
# A failing command inside a step must end the run: without this, bash runs a step inside the
# timing's command substitution with errexit off, and only the step's last command counted.
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
# Runs a step and prints its figures. bash's time counts the user and system time of every
# process the step waited for, the compilers' and the tests' included.
timed() {
  local name=$1 t
  shift
  echo "== $name"
  { t=$({ TIMEFORMAT="%R %U %S"; time "$@" >&3 2>&4; } 2>&1); } 3>&1 4>&2
  read -r wall user sys <<< "$t"
  awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { printf "== %s: %.0f s wall, %.0f s cpu (%.0f user + %.0f sys)\n", n, w, u + s, u, s }'
}
checks() {
  bash scripts/deps.sh browser
  # One style for the whole tree: a file out of it fails the run before anything is built.
  bash scripts/format.sh --check
}
jobs=$(nproc)
build_and_test() {
  cmake --preset "$1" -DSTRUT_WERROR=ON > /dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}
web() {
  cmake --preset web -DSTRUT_WERROR=ON > /dev/null
  cmake --build --preset web -j "$jobs"
  # playwright-core only, at the locked version: it drives the Chromium installed above and
  # downloads no browser of its own.
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node --test tests/web/page-storage.test.mjs tests/web/page-worker.test.mjs tests/web/serve.test.mjs
  node tests/web/e2e.mjs build/web/apps/strut-web/page
  # strut-sim's two report pages, from a small sweep and its runs' analytics files, open in
  # Chromium with no error and no request outside the file.
  local pages sim=build/check/apps/strut-sim/strut-sim
  pages=$(mktemp -d)
  "$sim" report --levels 1-5 --skills 0.3,1 --timeline-levels 2 --out "$pages" > /dev/null
  "$sim" analytics "$pages"/analytics/*.jsonl --out "$pages/analytics-report.html" > /dev/null
  node tests/web/report-page.mjs "$pages/report.html" "$pages/analytics-report.html"
  rm -rf "$pages"
}
started=$(date +%s)
timed checks checks
for preset in check sanitize; do
  timed "$preset" build_and_test "$preset"
done
timed web web
fuzz_seconds=${STRUT_FUZZ_SECONDS:-40}
if [ "$fuzz_seconds" -gt 0 ]; then
  timed fuzz env JOBS="$jobs" bash scripts/fuzz.sh "$fuzz_seconds"
fi
echo "== all: $(($(date +%s) - started)) s wall"
