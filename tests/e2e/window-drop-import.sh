#!/usr/bin/env bash
# window-drop-import.sh QM QM_TOOL SAVES_DIR: a save file dropped on the desktop window. A drop while
# the game asks for no file is ignored; after the settings' "Import save" a broken file is refused and
# a good one replaces the save, the old one kept aside. Checked in the files the game leaves.
# Exits 77 (skipped) when the virtual display, the X tools or python3-xlib are missing.
set -euo pipefail
qm="$1" tool="$2" saves="$3"
here=$(dirname "$0")
for tool_name in Xvfb xdotool; do
  command -v "$tool_name" >/dev/null || { echo "window-drop-import: $tool_name is not installed; skipped"; exit 77; }
done
/usr/bin/python3 -c "import Xlib" 2>/dev/null || { echo "window-drop-import: python3-xlib is not installed; skipped"; exit 77; }
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "window-drop-import: $*"; cat "$tmp/log" 2>/dev/null | tail -20; exit 1; }
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"

mkdir "$tmp/data"
"$tool" save write "$saves/wave-17-empty-base.json" "$tmp/data/qm.dat" >/dev/null
"$tool" save write "$saves/late-wave.json" "$tmp/late save.dat" >/dev/null
head -c 200 "$tmp/late save.dat" > "$tmp/broken.dat"

"$qm" --data-dir "$tmp/data" --seed 1 --window 720x1280 >"$tmp/log" 2>&1 &
game=$!
pids+=("$game")
window=$(timeout 30 xdotool search --sync --pid "$game" --name "Quarantine Merge" | head -1)
[ -n "$window" ] || fail "no window"
sleep 2  # start-up: the loading screen, then the restored base
drop() { /usr/bin/python3 "$here/xdnd-drop.py" "$window" "$1" || fail "the drop of $1 did not finish"; sleep 1; }
kept() { ls "$tmp/data" | grep '^qm\.dat\.replaced-' || true; }
# Where the controls are in a 720 x 1280 window (the canvas at scale 1): the HUD's settings button,
# then the settings' "Import save".
import_control() {
  xdotool mousemove --window "$window" 658 174 click 1
  sleep 1
  xdotool mousemove --window "$window" 493 662 click 1
  sleep 0.5
}

drop "$tmp/late save.dat"
[ -z "$(kept)" ] || fail "a drop while no file was asked for was taken: $(kept)"
# A loaded machine may still show the loading screen: the press is tried again until the refusal comes.
for _ in $(seq 10); do
  import_control
  drop "$tmp/broken.dat"
  grep -q "broken.dat: byte" "$tmp/log" && break
done
grep -q "broken.dat: byte" "$tmp/log" || fail "the refusal of broken.dat is not logged"
[ -z "$(kept)" ] || fail "a broken file replaced the save: $(kept)"
import_control
drop "$tmp/late save.dat"
for _ in $(seq 50); do [ -n "$(kept)" ] && break; sleep 0.1; done
[ -n "$(kept)" ] || fail "the dropped save was not imported"
sleep 2
kill -TERM "$game"
wait "$game" || fail "the game failed"
"$tool" save dump "$tmp/data/qm.dat" | grep -q '"money": 5000' || fail "the save is not the dropped one"
"$tool" save dump "$tmp/data/$(kept)" | grep -q '"money": 500,' || fail "the kept copy is not the old save"
echo PASS
