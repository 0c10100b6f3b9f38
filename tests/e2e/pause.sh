#!/usr/bin/env bash
# pause.sh QM SCRIPT: plays SCRIPT headless and checks its three dumps: the game's time stands still
# over the 300 frames of the pause and goes on after it.
set -euo pipefail
qm="$1" script="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$qm" --headless --seed 3 --tutorial-done --data-dir "$dir" --script "$script" >"$dir/out.txt"
grep '^{' "$dir/out.txt" | python3 -c '
import json, sys
d = [json.loads(line) for line in sys.stdin]
assert len(d) == 3, f"expected three dumps, found {len(d)}"
paused, held, after = d
assert held["frame"] - paused["frame"] == 300, "the pause did not run its 300 frames"
assert held["time"] == paused["time"], f"time went on while paused: {paused['"'"'time'"'"']} -> {held['"'"'time'"'"']}"
assert after["time"] > held["time"], "time did not go on after the pause"
print(f"pause: time held at {held['"'"'time'"'"']:.3f} s over 300 frames, then went on to {after['"'"'time'"'"']:.3f} s")
'
