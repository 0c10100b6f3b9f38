#!/usr/bin/env bash
# powerup-unlock-saved.sh QM QM_TOOL SAVE.json SCRIPT: runs SCRIPT from SAVE.json (2000 coins), then
# checks that the save file holds the nuke unlocked once and its 1500 coins spent once.
set -u
qm="$1" tool="$2" save="$3" script="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
"$qm" --headless --script "$script" --data-dir "$dir" || exit 1
saved=$("$tool" save dump "$dir/qm.dat" | tr -d ' \n')
unlocked=$(echo "$saved" | grep -o '"powerupUnlocked":\[[^]]*\]')
[ "$(echo "$unlocked" | grep -o '"zombie_nuke"' | wc -l)" -eq 1 ] ||
  { echo "the save file does not hold the nuke unlocked once: $unlocked"; exit 1; }
echo "$saved" | grep -q '"money":500[,}]' || { echo "the save file does not hold 2000 - 1500 coins: $saved"; exit 1; }
