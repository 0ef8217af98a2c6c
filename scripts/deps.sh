#!/usr/bin/env bash
# Installs the Debian packages Crowdforge builds, tests and runs with.
# Shared by ./play and ./test. Does nothing (and needs no network) when all are present.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-dev pkg-config
    libglfw3-dev libgles-dev libegl-dev
    libbox2d-dev libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev
    fonts-dejavu-core
    libgtest-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$pkg")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "crowdforge: installing missing packages: ${missing[*]}"

if ! command -v apt-get >/dev/null 2>&1; then
    echo "crowdforge: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "crowdforge: not root and sudo not found; install as root: ${missing[*]}" >&2
        exit 1
    fi
    # -n: never prompt; CI has no terminal to answer a password question.
    SUDO=(sudo -n)
    if [[ -t 0 ]]; then
        SUDO=(sudo)
    fi
fi

export DEBIAN_FRONTEND=noninteractive

if ! "${SUDO[@]}" apt-get update </dev/null; then
    echo "crowdforge: apt-get update failed" >&2
    exit 1
fi
if ! "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; then
    echo "crowdforge: apt-get install failed for: ${missing[*]}" >&2
    exit 1
fi
echo "crowdforge: packages installed"
