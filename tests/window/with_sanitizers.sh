#!/usr/bin/env bash
# Runs a window test of a sanitizer build: LeakSanitizer skips the graphics driver's own
# allocations (lsan.supp). The driver is unloaded before the leak check runs, which leaves its
# frames without a library name to match, so its libraries are loaded from the start and stay.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

preload=""
for dir in /usr/lib/x86_64-linux-gnu /usr/lib/aarch64-linux-gnu /usr/lib64 /usr/lib; do
    for lib in libEGL_mesa.so.0 libGLX_mesa.so.0 dri/swrast_dri.so; do
        [[ -e "$dir/$lib" ]] && preload="${preload:+$preload:}$dir/$lib"
    done
    [[ -n "$preload" ]] && break
done

export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
if [[ -n "$preload" ]]; then
    # The preloaded libraries come before the sanitizer's runtime; it need not be first here.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    export LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$preload"
fi
exec "$here/run_with_xvfb.sh" "$@"
