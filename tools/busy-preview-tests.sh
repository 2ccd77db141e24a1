#!/usr/bin/env bash
# Runs the preview, player-view, About, focus-return and preview-then-draw tests RUNS times
# while every processor is kept busy (`yes` loops, ended when the script ends), each
# run in the test environment, and prints how many runs and tests passed and failed. The
# output of each run is kept in the log folder it names.
#
#   tools/busy-preview-tests.sh [RUNS] [BUILD_DIR]
#
# QUILLO_BUSY_TESTS replaces the test pattern (a ctest -R expression); QUILLO_BUSY_LOOPS sets
# how many busy loops run on each processor (one unless told), for example two a core with
#
#   QUILLO_BUSY_LOOPS=2 taskset -c 2,3 tools/busy-preview-tests.sh 10
set -u
runs=${1:-10}
build=${2:-build}
pattern=${QUILLO_BUSY_TESTS:-'Preview|PlayerView|SwfViewer|About|FocusReturn|KeptPlayer'}
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$(mktemp -d /tmp/quillo-busy-tests.XXXXXX)

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop_busy EXIT
trap 'exit 130' INT TERM
loops=${QUILLO_BUSY_LOOPS:-1}
for _ in $(seq $(( $(nproc) * loops ))); do
  yes > /dev/null &
  busy+=($!)
done

passed_runs=0 failed_runs=0 passed_tests=0 failed_tests=0
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  start=$(date +%s)
  bash -c "source '$root/tools/test-env.sh'; cd '$root/$build' && ctest --output-on-failure -R '$pattern'" > "$log" 2>&1
  status=$?
  summary=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -1)
  failed=$(sed -nE 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\1/p' <<< "$summary")
  total=$(sed -nE 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2/p' <<< "$summary")
  failed=${failed:-0} total=${total:-0}
  passed_tests=$((passed_tests + total - failed))
  failed_tests=$((failed_tests + failed))
  if [ "$status" -eq 0 ] && [ "$total" -gt 0 ]; then
    passed_runs=$((passed_runs + 1)); verdict=passed
  else
    failed_runs=$((failed_runs + 1)); verdict=FAILED
  fi
  echo "run $run: $verdict, $((total - failed)) of $total tests passed in $(( $(date +%s) - start )) s"
  grep -E "^\s+[0-9]+ - .* \((Failed|Timeout|Subprocess aborted|Exception)\)" "$log" | sed 's/^/    /'
done
echo "runs: $passed_runs passed, $failed_runs failed; tests: $passed_tests passed, $failed_tests failed (logs in $logs)"
[ "$failed_runs" -eq 0 ]
