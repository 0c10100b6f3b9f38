#!/usr/bin/env bash
# huge-base.sh QM QM_TOOL BASE.json [COUNT]: a save with COUNT (5,000) building records on one map:
# only what the level's slots can hold is built (one crafter, a tower per free slot), and every
# record is in the file again after the quit save.
set -u
qm="$1" tool="$2" base="$3" count="${4:-5000}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$base" "$dir/save.json" "$count" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
records = save["levelData"][0]["buildings"]
crafter, towers = records[0], records[1:]
more = [dict(towers[i % len(towers)], buildSlot=i % 40, level=1 + i % 5) for i in range(int(sys.argv[3]) - 2)]
save["levelData"][0]["buildings"] = [crafter] + more + [dict(crafter, level=2)]
json.dump(save, open(sys.argv[2], "w"))
PY
"$tool" save write "$dir/save.json" "$dir/qm.dat" || { echo "cannot write the save"; exit 1; }
printf 'wait 3\ndump\n' >"$dir/script.txt"
"$qm" --headless --seed 1 --script "$dir/script.txt" --data-dir "$dir" >"$dir/dump" 2>"$dir/err" ||
  { echo "the game stopped:"; tail -5 "$dir/err"; exit 1; }
"$tool" save dump "$dir/qm.dat" >"$dir/after.json" || { echo "cannot read the save back"; exit 1; }
python3 - "$dir/dump" "$dir/after.json" "$count" <<'PY'
import json, sys
state = json.loads(open(sys.argv[1]).read().splitlines()[-1])
after = json.load(open(sys.argv[2]))
built = state["buildings"]
crafters = [b for b in built if b.get("type", b.get("nodeType")) == "Crafter"]
slots = {b.get("slot") for b in built if b.get("slot") is not None}
kept = len(after["levelData"][0]["buildings"])
problems = []
if len(crafters) != 1: problems.append(f"{len(crafters)} crafters built")
if len(built) > 1 + len(state["slots"]): problems.append(f"{len(built)} buildings built for {len(state['slots'])} slots")
if kept != int(sys.argv[3]): problems.append(f"{kept} records saved back of {sys.argv[3]}")
print("; ".join(problems) or f"{len(built)} buildings built, {kept} records kept")
sys.exit(1 if problems else 0)
PY
