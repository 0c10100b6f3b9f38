#!/usr/bin/env bash
# quest-claim-saved.sh QM QM_TOOL SAVE.json SCRIPT: runs SCRIPT from SAVE.json, then checks that the
# save file holds the claimed first step of "zombie_killed" and the paid balance.
set -u
qm="$1" tool="$2" save="$3" script="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
"$qm" --headless --script "$script" --data-dir "$dir" || exit 1
saved=$("$tool" save dump "$dir/qm.dat" | tr -d ' \n')
echo "$saved" | grep -q '{"questId":"zombie_killed","step":0,"claimed":true}' ||
  { echo "the save file does not mark step 0 of zombie_killed claimed: $saved"; exit 1; }
[ "$(echo "$saved" | grep -o '"questId":"zombie_killed"' | wc -l)" -eq 1 ] ||
  { echo "the save file holds more than one zombie_killed record: $saved"; exit 1; }
echo "$saved" | grep -q '"money":1200[,}]' || { echo "the save file does not hold the paid balance: $saved"; exit 1; }
