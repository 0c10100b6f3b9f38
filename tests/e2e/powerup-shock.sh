#!/usr/bin/env bash
# powerup-shock.sh QM QM_TOOL SAVE.json SCRIPT: runs SCRIPT from SAVE.json; its three dumps are taken
# at the shock's start, just before its end and a second after it. The nearest zombie must not move
# while shocked and must come closer to the base once released.
set -u
qm="$1" tool="$2" save="$3" script="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
"$qm" --headless --script "$script" --data-dir "$dir" >"$dir/dumps.jsonl" || { cat "$dir/dumps.jsonl"; exit 1; }
python3 - "$dir/dumps.jsonl" <<'PY'
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
if len(dumps) != 3:
    sys.exit(f"expected 3 dumps, found {len(dumps)}")
start, held, released = (d["enemies"]["closest"] for d in dumps)
if start <= 0:
    sys.exit(f"no zombie on the field at the shock's start (closest {start})")
if abs(held - start) > 1e-4:
    sys.exit(f"a shocked zombie moved: nearest at {start}, then {held}")
if not released < start - 0.1:
    sys.exit(f"the zombies did not walk on after the shock: nearest at {start}, a second after {released}")
PY
