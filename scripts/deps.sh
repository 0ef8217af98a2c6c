#!/usr/bin/env bash
# Installs the Debian packages Crowdforge builds, tests and runs with.
# Shared by ./play and ./test. Does nothing (and needs no network) when all are present.
#
#   scripts/deps.sh          # what the game builds and tests with
#   scripts/deps.sh --web    # also the browser build and its test (./play --web, ./test)
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-dev pkg-config
    libglfw3-dev libgles-dev libegl-dev
    libbox2d-dev libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev
    fonts-dejavu-core
    libopenal-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri
)

# The browser build (emscripten; dpkg-dev unpacks Box2D's Debian source) and its test in three
# engines (WebKitGTK through its WebDriver and MiniBrowser).
WEB_PACKAGES=(emscripten dpkg-dev chromium firefox-esr webkit2gtk-driver nodejs npm)
if [[ "${1:-}" == "--web" ]]; then
    PACKAGES+=("${WEB_PACKAGES[@]}")
fi

# Installed, or provided by an installed package (a nodejs that carries its own npm).
installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)
    [[ "$status" == "installed" ]] && return 0
    local provided
    provided=$(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null || true)
    grep -qE "^installed .*[ ,]$1( |,|\$)" <<<"$provided"
}

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! installed "$pkg"; then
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
