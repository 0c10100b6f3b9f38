#!/usr/bin/env bash
# record-replay.sh QM QM_TOOL SAVE.json SESSION: plays SESSION in a window (under a virtual display)
# with --record, replays the recorded script headless from the same save, seed and clock, and checks that
# both end in the same dump. Exits 77 (skipped) when no virtual display server is installed.
set -u
qm="$1" tool="$2" save="$3" session="$4"
if ! command -v Xvfb >/dev/null; then
  echo "record-replay: Xvfb is not installed; skipped"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/window" "$dir/replay"
"$tool" save write "$save" "$dir/window/qm.dat" || exit 1
cp "$dir/window/qm.dat" "$dir/replay/qm.dat"
"$(dirname "$0")/../../scripts/with-display" -s "-screen 0 800x1400x24" "$qm" --seed 5 --data-dir "$dir/window" --script "$session" \
  --screenshot "$dir/window.png" --record "$dir/recorded.txt" >"$dir/window.json" || { echo "the window session failed"; exit 1; }
for command in tap drag key; do
  grep -q "^$command " "$dir/recorded.txt" || { cat "$dir/recorded.txt"; echo "the recording has no $command"; exit 1; }
done
seed=$(sed -n 's/.*--seed \([0-9]*\) .*/\1/p' "$dir/recorded.txt" | head -1)
[ "$seed" = 5 ] || { echo "the recording names seed '$seed', not 5"; exit 1; }
ads=$(sed -n 's/.*--ads \([a-z]*\) .*/\1/p' "$dir/recorded.txt" | head -1)
[ -n "$ads" ] || { echo "the recording names no --ads behaviour"; exit 1; }
clock=$(sed -n 's/.*--clock \([0-9T:-]*\) .*/\1/p' "$dir/recorded.txt" | head -1)
[ -n "$clock" ] || { echo "the recording names no --clock moment"; exit 1; }
"$qm" --headless --seed "$seed" --ads "$ads" --clock "$clock" --data-dir "$dir/replay" --script "$dir/recorded.txt" >"$dir/replay.json" ||
  { cat "$dir/recorded.txt"; echo "the recorded script does not replay"; exit 1; }
python3 - "$dir/window.json" "$dir/replay.json" <<'PY'
import json, sys
window, replay = (json.loads(open(p).readline()) for p in sys.argv[1:3])
diff = [k for k in window if window[k] != replay.get(k)] + [k for k in replay if k not in window]
if diff:
    sys.exit("the replay ends elsewhere: " + ", ".join(diff))
if len(window["buildings"]) < 4:
    sys.exit("the session built nothing")
PY
