#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, crowdforge.js and crowdforge.wasm,
# a plain folder any static server can serve. Installs what is missing first.
#
#   web/build.sh [JOBS]    # JOBS: parallel build jobs (default: scripts/jobs.sh)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${1:-$(scripts/jobs.sh)}
scripts/deps.sh --web

# Debian's emscripten finds its JavaScript tools (acorn) through the system's node modules.
export NODE_PATH=/usr/share/nodejs

web/box2d.sh build-web "$jobs"
emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCROWDFORGE_WEB_BOX2D="$PWD/build-web/box2d" >/dev/null
cmake --build build-web/game -j"$jobs"
rm -rf build-web/site
cp -r build-web/game/site build-web/site
echo "crowdforge web: built build-web/site/"
