#!/usr/bin/env bash
# Frame times of the windowed game with 50, 500 and 2,000 warriors at 540 x 960, drawn by Mesa's
# software rasteriser on two cores (under Xvfb when no display is set). Each line gives the wall
# time a frame (mean, median, 95th percentile), its stages, and the CPU time of every thread.
#
#   bench/window_frames.sh              the three crowds, 600 frames each
#   bench/window_frames.sh 500 1000     only 500 warriors, 1000 frames
#
# The goal: 500 warriors within 16.7 ms a frame. A busy machine inflates every figure; the load
# is printed with them. CROWDFORGE_BENCH_CORES picks the two cores (default 0,1): on a shared
# machine, two idle ones.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cores=${CROWDFORGE_BENCH_CORES:-0,1}
crowds=(50 500 2000)
frames=600
if [[ $# -ge 1 ]]; then crowds=("$1"); fi
if [[ $# -ge 2 ]]; then frames=$2; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(scripts/jobs.sh)" --target crowdforge >/dev/null

for n in "${crowds[@]}"; do
    LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$cores" \
        tests/window/run_with_xvfb.sh build/crowdforge --seed 1 --size 540x960 \
        --bench-frames "$frames" --bench-warriors "$n"
done
echo "nproc: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)   cores used: $cores"
