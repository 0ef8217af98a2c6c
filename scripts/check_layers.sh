#!/usr/bin/env bash
# Checks the layering of the includes (run by ctest as Layers.Includes):
#   - nothing in platform/ includes the game's code;
#   - a platform module includes only itself and the modules before it in the order given;
#   - a module's detail/ is included only from inside that module;
#   - app/scene_file/ includes nothing of app/assembly/, app/run/ or tools/, and app/assembly/
#     nothing of app/run/ or tools/.
#
#   scripts/check_layers.sh MODULE...    the platform modules, bottom-up (cmake/sources.cmake)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[[ $# -gt 0 ]] || { echo "usage: scripts/check_layers.sh MODULE... (bottom-up)" >&2; exit 2; }

declare -A rank=()
i=0
for m in "$@"; do rank[$m]=$i; i=$((i + 1)); done
# The scene owns the tween, physics and interface systems and steps them: its .cpp is the one
# place the order turns back (its header only names them).
allowed_back="platform/core/scene.cpp"

faults=0
fault() { echo "layers: $1" >&2; faults=$((faults + 1)); }

includes() {  # FILE -> the quoted includes, one a line
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

while IFS= read -r file; do
    module=${file#platform/}
    module=${module%%/*}
    if [[ -z ${rank[$module]+x} ]]; then
        fault "$file: platform/$module/ is no module (add it to the order in cmake/sources.cmake)"
        continue
    fi
    while IFS= read -r inc; do
        case "$inc" in
            platform/*)
                target=${inc#platform/}
                target=${target%%/*}
                if [[ -z ${rank[$target]+x} ]]; then
                    fault "$file includes $inc: platform/$target/ is no module"
                elif [[ $inc == platform/"$target"/detail/* || $inc == platform/"$target"/*/detail/* ]] &&
                    [[ $target != "$module" ]]; then
                    fault "$file includes $inc: the internals of $target are its own"
                elif ((rank[$target] > rank[$module])) && [[ $file != "$allowed_back" ]]; then
                    fault "$file includes $inc: $module comes before $target in the order"
                fi
                ;;
            *.hpp | *.h) fault "$file includes $inc: platform/ includes only platform/ and libraries" ;;
        esac
    done < <(includes "$file")
done < <(git ls-files -co --exclude-standard -- 'platform/*.cpp' 'platform/*.hpp')

# Outside platform/: no module's internals.
while IFS= read -r file; do
    while IFS= read -r inc; do
        if [[ $inc == platform/*/detail/* ]]; then
            fault "$file includes $inc: a module's internals are its own"
        fi
    done < <(includes "$file")
done < <(git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' ':!platform/')

app_layer() {  # FOLDER FORBIDDEN-PREFIX...
    local folder=$1
    shift
    while IFS= read -r file; do
        while IFS= read -r inc; do
            for p in "$@"; do
                if [[ $inc == "$p"* ]]; then fault "$file includes $inc: $folder comes before $p"; fi
            done
        done < <(includes "$file")
    done < <(git ls-files -co --exclude-standard -- "$folder*.cpp" "$folder*.hpp")
}
app_layer app/scene_file/ app/assembly/ app/run/ tools/
app_layer app/assembly/ app/run/ tools/

if ((faults > 0)); then
    echo "layers: $faults include(s) break the order (platform/README.md)" >&2
    exit 1
fi
echo "layers: the includes follow the order $*"
