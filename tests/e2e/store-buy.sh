#!/usr/bin/env bash
# store-buy.sh QM QM_TOOL SCRIPT: runs SCRIPT headless in a fresh data directory (the purchase of
# "gems_min"), then checks what the purchase left on the disk: the save file's inApps holds the
# product once, the receipts log has one purchased line, and nothing is left pending.
set -u
qm="$1" tool="$2" script="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
QM_STORE= "$qm" --headless --seed 1 --script "$script" --data-dir "$dir" || exit 1
apps=$("$tool" save dump "$dir/qm.dat" | tr -d ' \n' | grep -o '"inApps":\[[^]]*\]')
[ "$apps" = '"inApps":["gems_min"]' ] || { echo "save file: expected inApps [\"gems_min\"], found $apps"; exit 1; }
purchased=$(grep -c '"outcome":"purchased"' "$dir/store-receipts.jsonl")
lines=$(wc -l < "$dir/store-receipts.jsonl")
[ "$purchased" = 1 ] && [ "$lines" = 1 ] ||
    { echo "receipts log: expected one purchased line, found:"; cat "$dir/store-receipts.jsonl"; exit 1; }
grep -q '"product":"gems_min"' "$dir/store-receipts.jsonl" || { echo "receipts log: no gems_min line"; exit 1; }
pending=$(tr -d ' \n' < "$dir/store-pending.json")
[ "$pending" = '{"pending":[]}' ] || { echo "pending file: expected none, found $pending"; exit 1; }
# Every file the game wrote into the data directory has the one mode of a player's private files.
modes=$(find "$dir" -type f -printf '%m %f\n' | sort)
grep -qv '^600 ' <<<"$modes" && { echo "data files not 0600:"; grep -v '^600 ' <<<"$modes"; exit 1; }
[ "$(wc -l <<<"$modes")" -ge 4 ] || { echo "expected the save, the logs and the store files, found:"; echo "$modes"; exit 1; }
exit 0
