#!/usr/bin/env bash
# Window smoke test: runs a front end under a virtual display, takes a screenshot and checks its pixels.
#   window-smoke.sh PROGRAM PROBE OUT.png [--frames N] [--at X,Y=#RRGGBB]... [-- PROGRAM ARGS]
# PROGRAM is started as: PROGRAM --screenshot OUT.png --frames N [PROGRAM ARGS] (N: 30 unless given).
# Exits 77 (skipped) when no virtual display server is installed.
set -euo pipefail
program="$1" probe="$2" out="$3"
shift 3
frames=30
checks=()
while (($#)) && [[ "$1" != "--" ]]; do
  if [[ "$1" == "--frames" ]]; then frames="$2"; shift 2; continue; fi
  checks+=("$1")
  shift
done
if (($#)); then shift; fi
if ! command -v Xvfb >/dev/null; then
  echo "window-smoke: Xvfb is not installed; skipped"
  exit 77
fi
rm -f "$out"
# A screen taller than the 1280-pixel canvas, so the window opens at the canvas size.
"$(dirname "$0")/../../scripts/with-display" -s "-screen 0 800x1400x24" "$program" --screenshot "$out" --frames "$frames" "$@"
[[ -s "$out" ]] || { echo "window-smoke: no screenshot at $out"; exit 1; }
"$probe" "$out" --not-blank "${checks[@]}"
