#!/usr/bin/env bash
# Frame times of the windowed game with 0, 50, 500 and 2,000 warriors at 540 x 960, drawn by
# Mesa's software rasteriser on two cores (under Xvfb when no display is set). Each line gives the
# time of a frame from its step until the GPU has drawn it (mean, median, 95th percentile), its
# stages, the pace reached with presenting (frames a second), and the CPU time of every thread.
# Two floors follow: a bare clear of the window and present, and the empty picture (cleared,
# presented, with no pass drawn).
#
#   bench/window_frames.sh              the crowds and the floors, 600 frames each
#   bench/window_frames.sh 500 1000     only 500 warriors, 1000 frames
#   bench/window_frames.sh 500 600 sky,shadows    the same without those passes (--bench-skip)
#
# The goals: 500 warriors within 8 ms a frame, 2,000 within 12 ms, no warriors within 1.5 times
# the empty picture. A busy machine inflates every figure, the wall times most (the cpu figure
# less); the load is printed with them: compare runs made back to back. CROWDFORGE_BENCH_CORES picks the two cores (default 0,1): on a shared
# machine, two idle ones. CROWDFORGE_WINDOW_BIN measures another build of the game (a copy kept
# from before a change, say) instead of building build/crowdforge.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cores=${CROWDFORGE_BENCH_CORES:-0,1}
crowds=(0 50 500 2000)
frames=600
skip=()
floors=1
if [[ $# -ge 1 ]]; then crowds=("$1") floors=0; fi
if [[ $# -ge 2 ]]; then frames=$2; fi
if [[ $# -ge 3 ]]; then skip=(--bench-skip "$3"); fi

game=${CROWDFORGE_WINDOW_BIN:-}
if [[ -z $game ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(scripts/jobs.sh)" --target crowdforge >/dev/null
    game=build/crowdforge
fi

run() {
    LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$cores" \
        tests/window/run_with_xvfb.sh "$game" --seed 1 --size 540x960 \
        --bench-frames "$frames" "$@" 2>/dev/null | grep ' bench: ' ||
        { echo "window_frames: no figures from $game $*" >&2; return 1; }
}
for n in "${crowds[@]}"; do run --bench-warriors "$n" "${skip[@]}"; done
if [[ $floors -eq 1 ]]; then
    echo "floor, bare clear + present:"
    run --bench-warriors 0 --bench-skip picture
    echo "floor, empty picture:"
    run --bench-warriors 0 --bench-skip meshes,sky,shadows,particles,interface
fi
echo "nproc: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)   cores used: $cores"
