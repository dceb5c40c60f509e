#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# One style for the whole tree: a file out of it fails the run before anything is built.
bash scripts/format.sh --check
jobs=$(nproc)
for preset in release sanitize; do
  echo "== $preset"
  cmake --preset "$preset" -DSTRUT_WERROR=ON > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
