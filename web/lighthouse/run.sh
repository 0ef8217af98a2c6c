#!/usr/bin/env bash
# Lighthouse on the built page: installs its pinned npm packages (npm ci), then scores the site
# (web/lighthouse/run.mjs).
#
#   web/lighthouse/run.sh SITE [--performance-advisory]
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
site=$(realpath "$1")
shift
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$here/run.mjs" "$site" "$@"
