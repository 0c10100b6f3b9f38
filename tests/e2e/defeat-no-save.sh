#!/usr/bin/env bash
# defeat-no-save.sh QM QM_TOOL SAVE.json SCRIPT: runs SCRIPT from the saved base and checks that its
# two dumps (right after the defeat, and after the wait behind the defeat panel) show the same save
# file writes, balances, wave counter and kills: nothing of the lost battle went on or was saved.
set -u
here=$(dirname "$0")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$here/with-save.sh" "$@" --seed 4 >"$out" || { grep -v '^{' "$out"; exit 1; }
python3 - "$out" <<'PY'
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
if len(dumps) != 2:
    sys.exit(f"expected two dumps, found {len(dumps)}")
before, after = dumps
checks = {
    "save file writes": lambda d: d["dataManager"]["saveWrites"],
    "money": lambda d: d["money"],
    "gems": lambda d: d["gems"],
    "wave": lambda d: d["wave"],
    "kills": lambda d: d["enemies"]["enemyKilled"],
    "zombies on the field": lambda d: d["enemies"]["onField"],
    "nearest zombie": lambda d: d["enemies"]["closest"],
}
failed = [f"{name}: {get(before)} at the defeat, {get(after)} later" for name, get in checks.items()
          if get(before) != get(after)]
if before["time"] + 100 > after["time"]:
    failed.append("the second dump is not well after the first")
if failed:
    sys.exit("\n".join(failed))
PY
