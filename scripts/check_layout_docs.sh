#!/usr/bin/env bash
# Checks the layout tables of README.md and docs/CONTRIBUTING.md against the tree (run by ctest
# as Docs.LayoutTables): each table names every platform module in the build's order, every
# other layer and every tool's folder, and every folder it names exists.
#
#   scripts/check_layout_docs.sh LAYER...    the layers, bottom-up (CROWDFORGE_LAYERS)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[[ $# -gt 0 ]] || { echo "usage: scripts/check_layout_docs.sh LAYER... (bottom-up)" >&2; exit 2; }

faults=0
fault() { echo "layout docs: $1" >&2; faults=$((faults + 1)); }

table() {  # FILE -> the rows of the table under its "## Layout" heading
    awk '/^## Layout/ { on = 1; next } on && /^\|/ { print; seen = 1; next } on && seen { exit }' "$1"
}

tokens() {  # the backticked folders of the text on standard input, one a line, in order
    { grep -o '`[^` ]*/`' || true; } | tr -d '`'
}

for doc in README.md docs/CONTRIBUTING.md; do
    rows=$(table "$doc")
    if [[ -z $rows ]]; then
        fault "$doc has no table under \"## Layout\""
        continue
    fi
    named=$(tokens <<<"$rows")
    # The platform modules, in order: each one's first mention comes after the one before's.
    last=0
    for layer in "$@"; do
        [[ $layer == platform/* ]] || continue
        module=${layer#platform/}
        at=$(grep -n -x -e "$module/" -e "platform/$module/" <<<"$named" | head -1 | cut -d: -f1 || true)
        if [[ -z $at ]]; then
            fault "$doc's layout table leaves out platform/$module/"
        elif ((at < last)); then
            fault "$doc's layout table names platform/$module/ out of the build's order"
        else
            last=$at
        fi
    done
    # Every other layer, and each tool's own folder.
    wanted=()
    for layer in "$@"; do [[ $layer == platform/* ]] || wanted+=("$layer/"); done
    for tool in tools/*/; do wanted+=("$tool"); done
    for folder in "${wanted[@]}"; do
        grep -q -F -x -e "$folder" <<<"$named" || grep -q "^$folder" <<<"$named" ||
            fault "$doc's layout table leaves out $folder"
    done
    # What the first column names exists (a module may be named from platform/).
    while IFS= read -r folder; do
        [[ -d $folder || -d platform/$folder ]] || fault "$doc's layout table names $folder, which is no folder"
    done < <(cut -d'|' -f2 <<<"$rows" | tokens)
done

if ((faults > 0)); then
    echo "layout docs: $faults fault(s)" >&2
    exit 1
fi
echo "layout docs: the tables name the tree as it is"
