#!/usr/bin/env bash
# Checks that the includes run only down the layers (run by ctest as Layers.Includes).
#
# The layers, bottom-up, are CROWDFORGE_LAYERS in cmake/sources.cmake: the platform modules,
# then the game's folders, app/'s, tools/ and web/. A file includes only its own layer and the
# ones before it. The mains (*_main.cpp) compose everything, so they, tests/ and bench/ stand
# above every layer. Besides:
#   - a folder of the tree that is in no layer is a fault (new folders take their place);
#   - platform/ includes only platform/ and libraries;
#   - a module's detail/ is included only from inside that module, and sits below the module's
#     face: no chain of includes runs from detail/ into the face and back (a file pair, .hpp and
#     .cpp, counts as one).
# The scene's .cpp is the one place the order turns back: the scene owns the tween, physics and
# interface systems and steps them (its header only names them).
#
#   scripts/check_layers.sh [--root DIR] LAYER...    DIR: the tree to check (the repo's own)
set -euo pipefail
root="$(dirname "${BASH_SOURCE[0]}")/.."
if [[ ${1:-} == --root ]]; then
    [[ $# -ge 2 ]] || { echo "usage: scripts/check_layers.sh [--root DIR] LAYER..." >&2; exit 2; }
    root=$2
    shift 2
fi
[[ $# -gt 0 ]] || { echo "usage: scripts/check_layers.sh [--root DIR] LAYER... (bottom-up)" >&2; exit 2; }
cd "$root" || { echo "layers: no folder $root" >&2; exit 2; }

declare -A rank=()
i=0
for layer in "$@"; do rank[$layer]=$i; i=$((i + 1)); done
top=$i
allowed_back="platform/core/scene.cpp"

faults=0
fault() { echo "layers: $1" >&2; faults=$((faults + 1)); }

sources() {  # the tree's C++ files, one a line
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' '*.h'
    else
        find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) | sed 's|^\./||' | sort
    fi
}

includes() {  # FILE -> the quoted includes, one a line
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

layer_of() {  # PATH -> the layer holding it (its two first folders, else its first), or nothing
    local two one
    one=${1%%/*}
    two=${1#*/}
    two=$one/${two%%/*}
    if [[ -n ${rank[$two]+x} ]]; then
        echo "$two"
    elif [[ -n ${rank[$one]+x} && $1 == */* ]]; then
        echo "$one"
    fi
}

module_detail() {  # PATH -> platform/MODULE when PATH is in that module's detail/
    if [[ $1 =~ ^(platform/[^/]+)/(.*/)?detail/ ]]; then echo "${BASH_REMATCH[1]}"; fi
}

edges=()  # file pairs of a module, from or into its detail/: "FROM TO"
while IFS= read -r file; do
    if [[ $file == tests/* || $file == bench/* || $file == *_main.cpp ]]; then
        own=$top
        layer=""
    else
        layer=$(layer_of "$file")
        if [[ -z $layer ]]; then
            fault "$file: ${file%/*}/ is in no layer (add it in its place to CROWDFORGE_LAYERS in cmake/sources.cmake)"
            continue
        fi
        own=${rank[$layer]}
    fi
    from_detail=$(module_detail "$file")
    while IFS= read -r inc; do
        target=$(layer_of "$inc")
        if [[ -z $target ]]; then
            # tests/ and bench/ include their own helpers by shorter paths.
            if [[ -n $layer ]]; then fault "$file includes $inc: no layer holds it"; fi
            continue
        fi
        into_detail=$(module_detail "$inc")
        if [[ -n $into_detail && $file != "$into_detail"/* ]]; then
            fault "$file includes $inc: the internals of ${into_detail#platform/} are its own"
        elif [[ $layer == platform/* && $target != platform/* ]]; then
            fault "$file includes $inc: platform/ includes only platform/ and libraries"
        elif ((rank[$target] > own)) && [[ $file != "$allowed_back" ]]; then
            fault "$file includes $inc: $layer comes before $target"
        fi
        if [[ $target == "$layer" && -n "$from_detail$into_detail" && ${file%.*} != "${inc%.*}" ]]; then
            edges+=("${file%.*} ${inc%.*}")
        fi
    done < <(includes "$file")
done < <(sources)

# A module's face includes its detail/; detail/ includes of the face only what does not lead back.
if ((${#edges[@]} > 0)); then
    # tsort names the files of each circle it breaks, one a line.
    circle=$({ printf '%s\n' "${edges[@]}" | tsort 2>&1 >/dev/null || true; } |
        sed -n 's/^tsort: \([^ :]*\)$/\1/p' | sort -u | tr '\n' ' ')
    if [[ -n $circle ]]; then
        fault "includes run round a circle through a module's detail/ among: ${circle% }"
    fi
fi

if ((faults > 0)); then
    echo "layers: $faults include(s) break the order (docs/CONTRIBUTING.md)" >&2
    exit 1
fi
echo "layers: the includes follow the order $*"
