#!/usr/bin/env bash
# Prints a parallel build job count for this machine: one job a core, but no more than one per
# 1.5 GB of available memory (a C++ compile of this project takes up to about 1 GB), at least 1.
#
#   jobs=$(scripts/jobs.sh)    # CROWDFORGE_JOBS, when set, wins
set -euo pipefail
if [[ -n "${CROWDFORGE_JOBS:-}" ]]; then
    echo "$CROWDFORGE_JOBS"
    exit 0
fi
cores=$(nproc)
kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [[ -n $kb ]]; then
    by_memory=$((kb / 1572864))
    ((by_memory < jobs)) && jobs=$by_memory
fi
((jobs < 1)) && jobs=1
echo "$jobs"
