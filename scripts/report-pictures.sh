#!/usr/bin/env bash
# Draws the README's pictures of strut-sim's two report pages: a sweep of ten skills over the
# first forty levels, the analytics page of those runs' own analytics files, both opened in
# headless Chromium (with the page test's checks) and drawn whole into docs/.
#
#   bash scripts/report-pictures.sh [BUILD_FOLDER]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/release}/apps/strut-sim/strut-sim
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$sim" report --levels 1-40 --out "$out"
"$sim" analytics "$out"/analytics/*.jsonl --out "$out/analytics-report.html"
(cd tests/web && [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error)
node tests/web/report-page.mjs --shot "$out" "$out/report.html" "$out/analytics-report.html"
cp "$out/report.png" docs/report-balance.png
cp "$out/analytics-report.png" docs/report-analytics.png
echo "report-pictures: docs/report-balance.png docs/report-analytics.png"
