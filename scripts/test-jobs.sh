#!/usr/bin/env bash
# How many suites `make test` runs at once: two for each of the JOBS it may use, since most suites
# spend much of their time waiting on a display, a child process or the disk, and no more than the
# memory available holds. Four suites of the sanitizer build at once held 5.2 GB at their peak,
# summed over every process they started with shared pages counted in each: about 1.3 GB a suite,
# counted here as 1.5 GB, with 1.5 GB kept back for the rest of the machine as the build's job
# pools keep it.
#   scripts/test-jobs.sh JOBS
set -euo pipefail
jobs=${1:?the jobs the run may use, e.g. 4}
available_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
by_memory=$(((${available_mb:-0} - 1536) / 1536))
suites=$((2 * jobs))
((by_memory < suites)) && suites=$by_memory
((suites < 1)) && suites=1
echo "$suites"
