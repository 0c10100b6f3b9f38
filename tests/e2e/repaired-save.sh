#!/usr/bin/env bash
# repaired-save.sh QM QM_TOOL BASE.json: a save with NaN money, negative gems and wave 2^31-1 starts
# with 0, 0 and the configuration's last wave, each said once; the file is rewritten only by a save.
set -u
qm="$1" tool="$2" base="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$base" "$dir/save.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save["money"] = "NaN"
save["gems"] = -5
save["levelData"][0]["wave"] = 2**31 - 1
json.dump(save, open(sys.argv[2], "w"))
PY
"$tool" save write "$dir/save.json" "$dir/qm.dat" || { echo "cannot write the save"; exit 1; }
cat >"$dir/script.txt" <<'TXT'
frames 30
expect /money == 0
expect /gems == 0
expect /wave == 99
TXT
"$qm" --headless --seed 1 --script "$dir/script.txt" --data-dir "$dir" 2>"$dir/err" || { cat "$dir/err"; exit 1; }
for what in "money is nan" "gems is -5" "wave 2147483647"; do
  n=$(grep -c "save: .*$what" "$dir/err")
  [ "$n" -eq 1 ] || { echo "'$what' logged $n times:"; cat "$dir/err"; exit 1; }
done
echo "the save was repaired on load"
