#!/usr/bin/env bash
# save-transfer.sh QM QM_TOOL SAVES_DIR SCRIPTS_DIR: the save file out and in through the driver's
# export-save and import-save. The export is a file qm-tool reads; a broken file and a missing one
# are refused and the save on the disk stays the one it was; a good file replaces it after the old
# one is kept aside, and the game shows the imported coins and wave.
set -u
qm="$1" tool="$2" saves="$3" scripts="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$dir/data"
"$tool" save write "$saves/wave-17-empty-base.json" "$dir/data/qm.dat" || fail "cannot write the first save"
"$tool" save write "$saves/late-wave.json" "$dir/late.dat" || fail "cannot write the save to import"
head -c 200 "$dir/late.dat" > "$dir/broken.dat"  # a save cut short

cd "$dir" || exit 1
"$qm" --headless --seed 1 --data-dir data --script "$scripts/save-transfer-refused.txt" > refused.log ||
  fail "the refusal script failed"
"$tool" save dump exported.dat > exported.json || fail "qm-tool cannot read the exported save"
grep -q '"money": 500,' exported.json && grep -q '"wave": 16,' exported.json ||
  fail "the export does not hold the save's coins and wave: $(head -c 400 exported.json)"
ls data | grep -q 'replaced' && fail "a refused import kept a copy aside: $(ls data)"
"$tool" save dump data/qm.dat | grep -q '"money": 500,' || fail "the save changed after a refused import"

"$qm" --headless --seed 1 --data-dir data --script "$scripts/save-transfer-import.txt" > import.log ||
  fail "the import script failed"
kept=$(ls data | grep '^qm\.dat\.replaced-[0-9]\{8\}T[0-9]\{6\}Z$') || fail "no kept copy of the old save: $(ls data)"
"$tool" save dump "data/$kept" | grep -q '"money": 500,' || fail "the kept copy $kept is not the save that was replaced"
grep -q "\"keptAs\":\"$kept\"" import.log || fail "the dump does not name the kept copy $kept"
"$tool" save dump data/qm.dat > now.json || fail "qm-tool cannot read the imported save"
grep -q '"money": 5000' now.json && grep -q '"wave": 24,' now.json || fail "the save on the disk is not the imported one"
echo PASS
