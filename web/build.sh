#!/usr/bin/env bash
# Builds the browser version into build-web/site/: the page, crowdforge.js and crowdforge.wasm,
# the manifest, the icons (drawn by the build) and the service worker sw.js: a plain folder any
# static server can serve, at its root or under a sub-path. Installs what is missing first.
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

# The service worker lists every file of the site and names its cache after their contents:
# each build that changes a file replaces the offline copy on the next visit.
files=$(cd build-web/site && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
build=$(cd build-web/site && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ $files)
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|[${list%, }]|" web/service_worker.js > build-web/site/sw.js
echo "crowdforge web: built build-web/site/"
