#!/usr/bin/env bash
# The browser test: installs its pinned npm packages (npm ci), then plays the built page in the
# system's Chromium, Firefox ESR and WebKitGTK at once (the last two on X displays of their own,
# under xvfb-run), each engine's lines prefixed with its name. Fails when any engine fails.
# With Chromium, screens.mjs also plays every screen shape beside them (pictures to SHOTS/screens).
#
#   web/test/run.sh SITE CROWDFORGE_SIM [SHOTS]
#   CROWDFORGE_ENGINES="chromium webkit" web/test/run.sh ...   # only these engines
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
site=$(realpath "$1")
sim=$(realpath "$2")
shots=${3:+$(realpath -m "$3")}
engines=${CROWDFORGE_ENGINES:-chromium firefox webkit}
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for engine in $engines; do
    display=()
    [[ $engine == chromium ]] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    "${display[@]}" node "$here/browser_test.mjs" "$engine" "$site" "$sim" ${shots:+"$shots"} \
        >"$logs/$engine" 2>&1 &
    pids+=($!)
done
jobs_run=($engines)
if [[ " $engines " == *" chromium "* ]]; then
    node "$here/screens.mjs" "$site" ${shots:+"$shots/screens"} >"$logs/screens" 2>&1 &
    pids+=($!)
    jobs_run+=(screens)
fi
status=0
i=0
for job in "${jobs_run[@]}"; do
    if ! wait "${pids[$i]}"; then status=1; fi
    cat "$logs/$job"
    i=$((i + 1))
done
exit $status
