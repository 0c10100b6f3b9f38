#!/usr/bin/env bash
# upgrade-purchase.sh QM QM_TOOL CONFIG: a new player taps the crafter and buys the first damage
# upgrade. The coins spent are exactly the level-1 price that `qm-tool upgrades` reports, the save
# file holds level 1 and the towers' damage is the level-1 value.
set -u
qm="$1" tool="$2" config="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# One line of JSON: the first "levels" entry after the damage upgrade's type.
line=$("$tool" upgrades "$config") || { echo "qm-tool upgrades failed"; exit 1; }
entry=$(printf '%s' "$line" | sed -n 's/.*"upgradeType":"tower_damage"[^]]*"levels":\[{"level":1,"value":\([0-9.]*\),"coins":\([0-9.]*\),.*/\1 \2/p')
read -r value price <<<"$entry"
[ -n "${price:-}" ] || { echo "no level-1 price of tower_damage in: ${line:0:300}"; exit 1; }
start=200  # a new player's coins in the shipped balance
cat >"$dir/script.txt" <<SCRIPT
expect /money == $start
tap Field/Base/Slots/Slot1
wait 3.5
expect /upgradeMenu/shown == false
tap Field/Buildings/Crafter
frames 20
expect /upgradeMenu/shown == true
expect /upgradeMenu/category == "tower"
expect /upgradeMenu/rows/1/type == "tower_damage"
expect /upgradeMenu/rows/1/level == 0
expect /upgradeMenu/rows/1/cost == $price
tap Canvas/Panels/UpgradeMenu/Window/Rows/tower_damage
frames 2
expect /money == $((start - ${price%.*}))
expect /upgradeMenu/rows/1/level == 1
expect /upgradeMenu/towerValues/damage == $value
expect /upgradeMenu/towerDamage/0 == $value
expect /upgradePopup/shown == true
expect /upgradePopup/state == "upgrade"
expect /upgradePopup/badge == "Lvl 2"
tap Canvas/Panels/UpgradePopup/Window/ButtonOk
frames 30
expect /upgradePopup/shown == false
tap Canvas/Panels/UpgradeMenu/Window/TabWorkers
frames 2
expect /upgradeMenu/category == "worker"
expect /upgradeMenu/rows/0/type == "workers"
SCRIPT
"$qm" --headless --script "$dir/script.txt" --data-dir "$dir/data" || exit 1
saved=$("$tool" save dump "$dir/data/qm.dat") || { echo "cannot read the save file"; exit 1; }
printf '%s' "$saved" | tr -d ' \n' | grep -q '"upgradeType":"tower_damage","level":1' ||
    { echo "the save file does not hold tower_damage at level 1"; exit 1; }
