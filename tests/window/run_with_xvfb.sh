#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb started for it.
# Without either the command still runs; window tests then skip with a message.
set -u

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$@"
fi

if command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
fi

if command -v Xvfb >/dev/null 2>&1; then
    for display in $(seq 90 140); do
        [[ -e /tmp/.X${display}-lock || -e /tmp/.X11-unix/X${display} ]] && continue
        Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [[ -e /tmp/.X11-unix/X${display} ]] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [[ -e /tmp/.X11-unix/X${display} ]]; then
            DISPLAY=":${display}" "$@"
            status=$?
            kill "$xvfb_pid" 2>/dev/null
            wait "$xvfb_pid" 2>/dev/null
            exit "$status"
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    done
fi

echo "run_with_xvfb: no X display and no Xvfb could be started; window tests will skip" >&2
exec "$@"
