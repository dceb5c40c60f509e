#!/usr/bin/env bash
# Builds the libFuzzer harnesses (build/fuzz, clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) from its corpus in
# fuzz/corpus/<name> (and fuzz/regressions/<name>). Inputs found to add coverage go to
# build/fuzz/corpus/<name>, not into the tree. Any crash, hang, leak or allocation larger than the input can justify fails the run, with
# the input left as build/fuzz/findings/<name>-crash-... (keep it in fuzz/regressions/<name>/ once
# the reader is mended). Prints each harness's total and per-second executions.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${JOBS:-$(nproc)}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$jobs"
findings=build/fuzz/findings
mkdir -p "$findings"
failed=0
for name in save settings remote_config; do
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  log=build/fuzz/$name.log
  # The inputs that once tripped a reader are read again first, with the seeds.
  seeds=("fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
  echo "== fuzz $name for ${seconds}s"
  # A save is under 2 KB and a configuration a few hundred bytes: 64 KB inputs leave room for
  # every odd form. No single allocation may pass 64 MB, a thousand times the largest input.
  if ! build/fuzz/fuzz/strut_fuzz_"$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" > "$log" 2>&1; then
    failed=1
    echo "fuzz $name: finding (log $log):"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" || tail -n 20 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz $name: ${runs:-?} executions, ${speed:-?} per second"
done
exit $failed
