#!/usr/bin/env bash
# Builds and runs the libFuzzer targets of tests/fuzz/.
#
#   tests/fuzz/run.sh build                 configure and build build-fuzz/ with clang
#   tests/fuzz/run.sh TARGET... SECONDS     run each TARGET for SECONDS, side by side (one
#                                           process each, so two targets want two cores)
#
# Targets: scene_file and script (both in CI), and scene_play (by hand: plays each scene that
# loads). A run starts from the seeds in tests/fuzz/corpus/<scene|script>/ (and, for the scene,
# the current app/scene_file/default_scene.json) and keeps the inputs it finds in build-fuzz/corpus/ (never
# in the repository). A crash, a sanitizer report, an input slower than 5 s or more than 2 GB of
# memory fails the run; the input is kept in build-fuzz/findings/ and the command to replay it
# is printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build=build-fuzz
usage="usage: tests/fuzz/run.sh build | tests/fuzz/run.sh scene_file|script|scene_play... SECONDS"

if [[ "${1:-}" == build ]]; then
    echo "crowdforge: building $build/ (clang, libFuzzer, sanitizers)"
    # Warnings are the gcc builds' job; this build looks for crashes. -O1 builds faster and is
    # what libFuzzer's own guides use.
    cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCROWDFORGE_FUZZ=ON -DCROWDFORGE_WERROR=OFF \
        -DCROWDFORGE_BENCH=OFF -DCROWDFORGE_WINDOW=OFF
    cmake --build "$build" -j"$(scripts/jobs.sh)" --target scene_file_fuzz script_fuzz scene_play_fuzz
    exit 0
fi

if [[ $# -lt 2 || ! "${!#}" =~ ^[0-9]+$ ]]; then
    echo "$usage" >&2
    exit 2
fi
seconds=${!#}
targets=("${@:1:$#-1}")

corpus_of() {
    case "$1" in
        scene_file | scene_play) echo scene ;;
        script) echo script ;;
        *) return 1 ;;
    esac
}

for target in "${targets[@]}"; do
    if ! corpus_of "$target" >/dev/null; then
        echo "crowdforge: unknown fuzz target '$target' (scene_file, script or scene_play)" >&2
        exit 2
    fi
    if [[ ! -x "$build/${target}_fuzz" ]]; then
        echo "crowdforge: $build/${target}_fuzz is not built; run tests/fuzz/run.sh build first" >&2
        exit 2
    fi
done

# One target: runs it, prints a line of figures, and on a finding the end of its log.
fuzz() {
    local target=$1 corpus binary log stamp status=0 runs rate
    corpus=$(corpus_of "$target")
    binary="$build/${target}_fuzz"
    log="$build/$target.log"
    stamp="$build/findings/.started-$target"
    touch "$stamp"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="tests/fuzz/$corpus.dict" -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$corpus" "tests/fuzz/corpus/$corpus" >"$log" 2>&1 </dev/null || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
    if [[ $status -ne 0 ]]; then
        tail -n 80 "$log" >&2
        echo "crowdforge: fuzzing $target FAILED (exit $status); the input is in $build/findings/" >&2
        find "$build/findings" -name "$target-*" -newer "$stamp" -print |
            while read -r finding; do echo "  replay: $binary $finding" >&2; done
        return 1
    fi
    echo "crowdforge: fuzzed $target: ${runs:-?} inputs, ${rate:-?} per second, no finding"
}

mkdir -p "$build/corpus/scene" "$build/corpus/script" "$build/findings"
cp app/scene_file/default_scene.json "$build/corpus/scene/default_scene.json"
echo "crowdforge: fuzzing ${targets[*]} for ${seconds} s (logs: $build/<target>.log)"
pids=()
for target in "${targets[@]}"; do
    fuzz "$target" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
