#!/usr/bin/env bash
# The journeys as a busy desktop meets them (a build, a browser, a call beside Tavlo): every journey
# at 20 rounds a layout, with everything they start pinned to two cores and two busy loops pinned to
# the same two, three runs in a row. A run that fails ends the rest with its status.
#   scripts/journeys-loaded.sh BUILD_FOLDER [CORES] [RUNS]     e.g. build/test 0,1 3
set -euo pipefail
build=${1:?the test build folder, e.g. build/test}
cores=${2:-0,1}
runs=${3:-3}
if ! taskset -c "$cores" true 2>/dev/null; then
  echo "journeys-loaded: cannot run on cores $cores; name two of this machine's cores, e.g. LOADED_CORES=0,1" >&2
  exit 2
fi
loops=()
stop_loops() {
  for loop in "${loops[@]}"; do kill "$loop" 2>/dev/null || true; done
}
trap stop_loops EXIT
for _ in 1 2; do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  loops+=("$!")
done
cd "$build"
for run in $(seq 1 "$runs"); do
  echo "== journeys beside two busy loops on cores $cores: run $run of $runs"
  TAVLO_JOURNEY_ROUNDS=20 taskset -c "$cores" ctest --output-on-failure --no-tests=error -L Journey
done
