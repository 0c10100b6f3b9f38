#!/usr/bin/env bash
# window-desktop.sh QM DESKTOP_FILE: the game's window on a virtual display with a window manager, as a
# desktop shows it: its class is the desktop entry's StartupWMClass and it shows the game's icon; F11
# covers the screen and F11 again gives the window back; a resized and moved window, and a fullscreen
# one, come back the same at the next start; --fullscreen starts in it.
# Exits 77 (skipped) when the virtual display, the window manager or the X tools are not installed.
set -euo pipefail
qm="$1" desktop="$2"
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "window-desktop: $tool is not installed (scripts/install-deps test); skipped"; exit 77; }
done
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')

game=""
start() {  # start [ARGS...]: the game in a window; sets $game (its pid) and $window
  env -u QM_ASSETS "$qm" --data-dir "$tmp/data" --tutorial-done "$@" >>"$tmp/log" 2>&1 &
  game=$!
  pids+=("$game")
  window=$(timeout 30 xdotool search --sync --pid "$game" --class quarantine-merge | head -1)
  [ -n "$window" ] || { echo "window-desktop: no window"; cat "$tmp/log"; exit 1; }
}
stop() {  # closes the game as a quit request does and waits for it to keep its window's place
  kill -TERM "$game"
  wait "$game" || { echo "window-desktop: the game failed"; cat "$tmp/log"; exit 1; }
}
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'; }
size() { geometry | cut -d+ -f1; }
await() {  # await WHAT EXPECTED: polls until the window's size or geometry is as expected
  for _ in $(seq 100); do [ "$("$1")" = "$2" ] && return 0; sleep 0.1; done
  echo "window-desktop: $1 is $("$1"), expected $2"; exit 1
}

start
class=$(xprop -id "$window" WM_CLASS)
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wanted" ] && grep -q "\"$wanted\"" <<<"$class" || { echo "window-desktop: $class, the desktop entry wants '$wanted'"; exit 1; }
icon() { xprop -id "$window" _NET_WM_ICON | grep -o "Icon (64 x 64)" | head -1; }
await icon "Icon (64 x 64)"
before=$(geometry)
xdotool windowactivate --sync "$window"
xdotool key F11
await size "$screen"
xdotool key F11
await geometry "$before"
xdotool windowsize --sync "$window" 600 900
xdotool windowmove --sync "$window" 100 50
sleep 0.5
moved=$(geometry)
[ "$moved" != "$before" ] || { echo "window-desktop: the window did not move"; exit 1; }
stop
[ "$(stat -c %a "$tmp/data/window.json")" = 600 ] || { echo "window-desktop: window.json is not 0600"; exit 1; }

start
await geometry "$moved"
xdotool windowactivate --sync "$window"
xdotool key alt+Return
await size "$screen"
stop

start
await size "$screen"
xdotool windowactivate --sync "$window"
xdotool key F11
await geometry "$moved"
stop

rm -f "$tmp/data/window.json"
start --fullscreen
await size "$screen"
stop
echo "window-desktop: class $wanted, icon 64 x 64, fullscreen $screen and back, $moved kept across starts"
