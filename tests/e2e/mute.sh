#!/usr/bin/env bash
# mute.sh QM QM_TOOL SAVE.json SCRIPT: plays SCRIPT from the saved state SAVE (which presses M first) in a window under a virtual display with
# the mixer's output captured, and checks that every captured sample is silence while the game
# still had sounds to play. Exits 77 (skipped) without a virtual display server.
set -euo pipefail
qm="$1" tool="$2" save="$3" script="$4"
command -v xvfb-run >/dev/null || { echo "mute: xvfb-run is not installed; skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" >/dev/null
xvfb-run -a -s "-screen 0 800x1400x24" "$qm" --seed 2 --data-dir "$dir" --script "$script" \
  --screenshot "$dir/shot.png" --capture-audio "$dir/mix.raw"
[ -s "$dir/mix.raw" ] || { echo "mute: nothing was captured (the mixer did not run)"; exit 1; }
od -An -v -td2 -w2 "$dir/mix.raw" | awk '
  { v = $1 + 0; if (v < 0) v = -v; if (v > peak) peak = v; n++ }
  END {
    printf "mute: %d samples captured, peak %d\n", n, peak
    if (peak > 0) { print "mute: sound was heard while muted"; exit 1 }
  }'
