#!/usr/bin/env bash
# Builds the libFuzzer harnesses (in build/sanitize, the sanitize preset's tree: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the same build the test suite runs under) and
# runs each for SECONDS (default 60) from its corpus in fuzz/corpus/<name> (and
# fuzz/regressions/<name>), JOBS of them at a time (the processor count by default). Inputs found
# to add coverage go to build/fuzz/corpus/<name>, not into the tree. Any crash, hang, leak or
# allocation larger than the input can justify fails the run, with the input left as
# build/fuzz/findings/<name>-crash-... (keep it in fuzz/regressions/<name>/ once the reader is
# mended). Prints each harness's total and per-second executions.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${JOBS:-$(nproc)}
cmake --preset sanitize > /dev/null
cmake --build --preset fuzz -j "$jobs"
findings=build/fuzz/findings
mkdir -p "$findings"

# One harness for the given time; its log is build/fuzz/<name>.log, its exit status beside it.
fuzz_one() {
  local name=$1 work=build/fuzz/corpus/$1 log=build/fuzz/$1.log
  mkdir -p "$work"
  # The inputs that once tripped a reader are read again first, with the seeds.
  local seeds=("fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
  # A save is under 2 KB and a configuration a few hundred bytes: 64 KB inputs leave room for
  # every odd form. No single allocation may pass 64 MB, a thousand times the largest input.
  local status=0
  build/sanitize/fuzz/strut_fuzz_"$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" > "$log" 2>&1 || status=$?
  echo "$status" > "$log.status"
}

names=(save settings remote_config json_reader scene_file)
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "== fuzz $name for ${seconds}s"
  rm -f "build/fuzz/$name.log.status"
  fuzz_one "$name" &
  running=$((running + 1))
done
wait || true

failed=0
for name in "${names[@]}"; do
  log=build/fuzz/$name.log
  status=$(cat "$log.status" 2> /dev/null || echo "none")
  if [ "$status" != 0 ]; then
    failed=1
    echo "fuzz $name: finding (exit $status, log $log):"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" || tail -n 20 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz $name: ${runs:-?} executions, ${speed:-?} per second"
done
exit $failed
