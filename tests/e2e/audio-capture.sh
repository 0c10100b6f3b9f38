#!/usr/bin/env bash
# audio-capture.sh QM QM_TOOL SAVE.json SCRIPT [silent|music]: plays SCRIPT in a window under a
# virtual display with SDL's disk audio driver capturing the mixer's output, and checks that the
# capture is not silent and holds no clipped sample. With "silent" (a script that mutes), every
# captured sample must be silence. With "music" the script plays the music between waves (no
# tutorial, no video offers) for 12 s: its level (RMS over one-second windows) must stay above a
# floor in most of the last nine seconds. Exits 77 (skipped) without a virtual display server.
set -euo pipefail
qm="$1" tool="$2" save="$3" script="$4" mode="${5:-}"
expect=loud
[ "$mode" = silent ] && expect=silent
music=()
# Neither test is about lessons or offers: both play past the tutorial, without videos.
[ -n "$mode" ] && music=(--tutorial-done --ads nofill)
command -v Xvfb >/dev/null || { echo "audio-capture: Xvfb is not installed; skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" >/dev/null
"$(dirname "$0")/../../scripts/with-display" -s "-screen 0 800x1400x24" "$qm" --seed 2 "${music[@]}" --data-dir "$dir" --script "$script" \
  --screenshot "$dir/shot.png" --capture-audio "$dir/mix.raw"
[ -s "$dir/mix.raw" ] || { echo "audio-capture: nothing was captured"; exit 1; }
# Signed 16-bit samples: a sample on either rail is one the mixer had to clip.
# The music starts with the game, a moment before a script's first line can mute it: "silent" judges
# the last eight seconds (of 16-bit stereo at 44.1 kHz).
samples=$(( $(stat -c %s "$dir/mix.raw") / 2 ))
od -An -v -td2 -w2 "$dir/mix.raw" | awk -v expect="$expect" -v muted_from=$((samples - 8 * 88200)) '
  { v = $1 + 0; if (v < 0) v = -v; if (v > peak) peak = v; if (n >= muted_from && v > mutedPeak) mutedPeak = v
    if ($1 >= 32767 || $1 <= -32768) clipped++; n++ }
  END {
    printf "audio-capture: %d samples, peak %d, %d clipped\n", n, peak, clipped
    if (expect == "silent") {
      if (muted_from < 0) { print "audio-capture: the capture is too short"; exit 1 }
      if (mutedPeak > 0) { printf "audio-capture: sound was heard while muted (peak %d)\n", mutedPeak; exit 1 }
      exit 0
    }
    printf "audio-capture: peak at %.1f dBFS\n", 20 * log(peak / 32768) / log(10)
    if (peak < 1000) { print "audio-capture: the capture is silent"; exit 1 }
    if (clipped > 0) exit 1
  }'
[ "$mode" = music ] || exit 0
# One RMS per second of stereo frames, counted back from the end of the capture.
od -An -v -td2 -w2 "$dir/mix.raw" | awk '
  { v = $1 + 0; sum += v * v; n++; if (n == 88200) { rms[w++] = sqrt(sum / n); sum = 0; n = 0 } }
  END {
    loud = 0; line = ""
    for (i = w - 9; i < w; i++) { if (rms[i] >= 300) loud++; line = line sprintf(" %.0f", rms[i]) }
    printf "audio-capture: music RMS per second between waves:%s\n", line
    if (w < 10) { print "audio-capture: the capture is too short"; exit 1 }
    if (loud < 7) { printf "audio-capture: music above the floor in %d of 9 seconds between waves\n", loud; exit 1 }
  }'
