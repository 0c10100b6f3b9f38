#!/usr/bin/env bash
# pictures-drawn.sh QM QM_TOOL REPO: plays sessions in the window front end (SDL's offscreen video
# driver, no display needed) that open every menu, tab and popup, and fails on any picture the
# painter does not have ("pictures: no picture named ...") or any failed expectation.
# Sessions: every menu from a base at wave 16 (its day's reward claimed, never asked to rate); the
# rating prompt; each video offer kind (the seed picks it); a video watched to its reward; the
# defeat panel; the notice of a save file set aside.
set -u
qm="$1" tool="$2" repo="$3"
scripts="$repo/tests/e2e/scripts" saves="$repo/tests/fixtures/saves"
clock=2027-01-05T11:00:00
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QM_TUTORIAL_DONE=1
# The base's day claimed at $clock, as the README's screenshots do.
jq -s '.[0] * {rateClicked: true, dailyClaimed: .[1].dailyClaimed, dailyDate: .[1].dailyDate}' \
  "$saves/quest-ready.json" "$repo/scripts/screenshots/save.json" >"$work/base.json" || exit 1
jq '.rateClicked = false' "$work/base.json" >"$work/rate.json" || exit 1
failed=0
# session NAME SAVE ("broken": an unreadable one) SCRIPT QM_ARGS...
session() {
  local name=$1 save=$2 script=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  case "$save" in
    broken) printf 'not a save' >"$dir/qm.dat" ;;
    *) "$tool" save write "$save" "$dir/qm.dat" >/dev/null || { echo "$name: cannot write $save"; failed=1; return; } ;;
  esac
  if ! "$qm" --window 360x640 --clock "$clock" --data-dir "$dir" --script "$script" \
      --screenshot "$dir/shot.png" "$@" >"$dir/log" 2>&1; then
    echo "$name: the session failed:"; grep -v '^{' "$dir/log" | tail -5; failed=1
  fi
  if grep -q 'no picture named' "$dir/log"; then
    echo "$name:"; grep -o 'no picture named "[^"]*"' "$dir/log" | sort -u; failed=1
  fi
}
session menus "$work/base.json" "$scripts/every-menu.txt" --ads nofill
session rating "$work/rate.json" "$scripts/rate-shown.txt" --ads nofill
# Seeds whose first offer is of each kind, from the wave-16 base.
session offer-gems "$work/base.json" "$scripts/offer-shown.txt" --ads fill --seed 1
session offer-coins "$work/base.json" "$scripts/offer-shown.txt" --ads fill --seed 3
session offer-fixed-gems "$work/base.json" "$scripts/offer-shown.txt" --ads fill --seed 4
session offer-fixed-coins "$work/base.json" "$scripts/offer-shown.txt" --ads fill --seed 6
session video-watched "$work/base.json" "$scripts/offer-watched.txt" --ads fill --seed 4
session defeat "$saves/defeat-ready.json" "$scripts/defeat-shown.txt" --seed 4 --ads nofill
session save-notice broken "$scripts/save-set-aside.txt" --ads nofill
exit $failed
