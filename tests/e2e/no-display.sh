#!/usr/bin/env bash
# Without a display a windowed front end says so in one line, suggests --headless and exits 1.
#   no-display.sh PROGRAM [ARGS]
set -uo pipefail
err="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$@" 2>&1 >/dev/null)"
status=$?
lines="$(printf '%s\n' "$err" | grep -c .)"
if [[ $status -ne 1 ]]; then echo "no-display: exit status $status, wanted 1"; echo "$err"; exit 1; fi
if [[ $lines -ne 1 ]]; then echo "no-display: $lines lines on standard error, wanted 1"; echo "$err"; exit 1; fi
if [[ "$err" != *--headless* ]]; then echo "no-display: the message does not suggest --headless: $err"; exit 1; fi
echo "no-display: $err"
