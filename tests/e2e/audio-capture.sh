#!/usr/bin/env bash
# audio-capture.sh QM QM_TOOL SAVE.json SCRIPT [silent]: plays SCRIPT in a window under a virtual
# display with SDL's disk audio driver capturing the mixer's output, and checks that the capture is
# not silent and holds no clipped sample; with "silent" (a script that mutes), that every captured
# sample is silence. Exits 77 (skipped) without a virtual display server.
set -euo pipefail
qm="$1" tool="$2" save="$3" script="$4" expect="${5:-loud}"
command -v xvfb-run >/dev/null || { echo "audio-capture: xvfb-run is not installed; skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" >/dev/null
xvfb-run -a -s "-screen 0 800x1400x24" "$qm" --seed 2 --data-dir "$dir" --script "$script" \
  --screenshot "$dir/shot.png" --capture-audio "$dir/mix.raw"
[ -s "$dir/mix.raw" ] || { echo "audio-capture: nothing was captured"; exit 1; }
# Signed 16-bit samples: a sample on either rail is one the mixer had to clip.
od -An -v -td2 -w2 "$dir/mix.raw" | awk -v expect="$expect" '
  { v = $1 + 0; if (v < 0) v = -v; if (v > peak) peak = v; if ($1 >= 32767 || $1 <= -32768) clipped++; n++ }
  END {
    printf "audio-capture: %d samples, peak %d, %d clipped\n", n, peak, clipped
    if (expect == "silent") { if (peak > 0) { print "audio-capture: sound was heard while muted"; exit 1 } exit 0 }
    printf "audio-capture: peak at %.1f dBFS\n", 20 * log(peak / 32768) / log(10)
    if (peak < 1000) { print "audio-capture: the capture is silent"; exit 1 }
    if (clipped > 0) exit 1
  }'
