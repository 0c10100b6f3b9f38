#!/usr/bin/env bash
# with-save.sh QM QM_TOOL SAVE.json SCRIPT [QM_ARGS...]: writes SAVE.json as the save file of a fresh
# data directory and runs SCRIPT headless in it.
set -u
qm="$1" tool="$2" save="$3" script="$4"
shift 4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
"$qm" --headless --script "$script" --data-dir "$dir" "$@"
