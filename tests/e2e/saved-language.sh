#!/usr/bin/env bash
# saved-language.sh QM QM_TOOL SAVE.json SCRIPT CODE: runs SCRIPT from SAVE.json, then checks that the
# save file the run left holds the language CODE.
set -u
qm="$1" tool="$2" save="$3" script="$4" code="$5"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
"$qm" --headless --script "$script" --data-dir "$dir" || exit 1
saved=$("$tool" save dump "$dir/qm.dat") || { echo "cannot read the save file the run left"; exit 1; }
echo "$saved" | grep -q "\"language\": *\"$code\"" || { echo "the save file does not hold language $code"; exit 1; }
