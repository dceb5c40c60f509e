#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors. Then the stored-file readers
# are fuzzed for a bounded time (STRUT_FUZZ_SECONDS each, 60 by default; 0 skips it). Between
# the two, the page is built for browsers and played in headless Chromium as a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh browser
# One style for the whole tree: a file out of it fails the run before anything is built.
bash scripts/format.sh --check
jobs=$(nproc)
for preset in release sanitize; do
  echo "== $preset"
  cmake --preset "$preset" -DSTRUT_WERROR=ON > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== web"
cmake --preset web -DSTRUT_WERROR=ON > /dev/null
cmake --build --preset web -j "$jobs"
# playwright-core only, at the locked version: it drives the Chromium installed above and
# downloads no browser of its own.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/page-storage.test.mjs tests/web/serve.test.mjs
node tests/web/e2e.mjs build/web/apps/strut-web/page
fuzz_seconds=${STRUT_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz"
  JOBS="$jobs" bash scripts/fuzz.sh "$fuzz_seconds"
fi
