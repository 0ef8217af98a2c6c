#!/usr/bin/env bash
# Builds Box2D for the browser from Debian's own source package, into a folder of the build.
#
#   web/box2d.sh BUILD_DIR JOBS    # leaves an installed Box2D in BUILD_DIR/box2d
#
# apt runs with a private configuration inside BUILD_DIR (a deb-src copy of the system's
# sources, its own lists and cache), so the machine's apt set-up is left as it is. Does nothing
# when BUILD_DIR/box2d is already installed.
set -euo pipefail

build=$(realpath -m "$1")
jobs=$2
prefix=$build/box2d
if [[ -f $prefix/lib/libbox2d.a ]]; then
    exit 0
fi

apt_dir=$build/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
shopt -s nullglob
sources=(/etc/apt/sources.list.d/*.sources)
if [[ ${#sources[@]} -eq 0 ]]; then
    echo "crowdforge web: no /etc/apt/sources.list.d/*.sources to take the Debian mirrors from" >&2
    exit 1
fi
for f in "${sources[@]}"; do
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
done
apt_opts=(
    -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
)

src=$(find "$apt_dir/src" -maxdepth 1 -type d -name 'box2d-*' | head -n 1)
if [[ -z $src ]]; then
    echo "crowdforge web: fetching Debian's Box2D source package"
    apt-get "${apt_opts[@]}" update -qq </dev/null
    (cd "$apt_dir/src" && apt-get "${apt_opts[@]}" source -qq box2d </dev/null)
    src=$(find "$apt_dir/src" -maxdepth 1 -type d -name 'box2d-*' | head -n 1)
    if [[ -z $src ]]; then
        echo "crowdforge web: apt-get source box2d left no box2d-* folder in $apt_dir/src" >&2
        exit 1
    fi
fi

echo "crowdforge web: building Box2D from $src with emscripten"
emcmake cmake -S "$src" -B "$build/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build/box2d-build" -j"$jobs"
cmake --install "$build/box2d-build" >/dev/null
