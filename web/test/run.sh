#!/usr/bin/env bash
# The browser test: installs its pinned npm packages (npm ci), then plays the built page in the
# system's Chromium.
#
#   web/test/run.sh SITE CROWDFORGE_SIM [SHOTS]
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
site=$(realpath "$1")
sim=$(realpath "$2")
shots=${3:+$(realpath -m "$3")}
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$here/browser_test.mjs" "$site" "$sim" ${shots:+"$shots"}
