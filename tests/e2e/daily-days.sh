#!/usr/bin/env bash
# daily-days.sh QM QM_TOOL SAVE.json SCRIPTS_DIR: three runs on one data directory with the clock set:
# the first claim, an hour later (the countdown), the next day (the second claim, the clock taken
# from $QM_CLOCK). After each claim the save file holds the claimed days, the next date and the paid
# balance.
set -u
qm="$1" tool="$2" save="$3" scripts="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
saved() { "$tool" save dump "$dir/qm.dat" | tr -d ' \n'; }
holds() {
  echo "$2" | grep -q -- "$1" || { echo "after $3 the save file lacks $1: $2"; exit 1; }
}

"$qm" --headless --clock 2027-01-05T10:00:00 --script "$scripts/daily-claim.txt" --data-dir "$dir" || exit 1
s=$(saved)
holds '"money":1200[,}]' "$s" "the first claim"
holds '"dailyClaimed":\[0\]' "$s" "the first claim"
grep -q '"event":"daily_claim_0"' "$dir/analytics.log" || { echo "no daily_claim_0 in the analytics log"; exit 1; }
[ "$(grep -c '"event":"daily_claim_' "$dir/analytics.log")" -eq 1 ] || { echo "more than one claim logged"; exit 1; }

"$qm" --headless --clock 2027-01-05T11:00:00 --script "$scripts/daily-later.txt" --data-dir "$dir" || exit 1
[ "$(saved | grep -o '"dailyClaimed":\[[^]]*\]')" = '"dailyClaimed":[0]' ] || { echo "an hour later the claims changed: $(saved)"; exit 1; }

QM_CLOCK=2027-01-06T10:00:30 "$qm" --headless --script "$scripts/daily-next-day.txt" --data-dir "$dir" || exit 1
s=$(saved)
holds '"money":1600[,}]' "$s" "the second claim"
holds '"dailyClaimed":\[0,1\]' "$s" "the second claim"
grep -q '"event":"daily_claim_1"' "$dir/analytics.log" || { echo "no daily_claim_1 in the analytics log"; exit 1; }
