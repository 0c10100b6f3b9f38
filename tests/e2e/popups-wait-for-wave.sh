#!/usr/bin/env bash
# popups-wait-for-wave.sh QM QM_TOOL SAVE.json: from a base at wave 6 whose day's reward is due, a wave
# started at once runs to its end with no popup shown and the calendar waiting in the popup queue;
# once the wave has ended the calendar opens by itself, on top of the stack, and Escape closes it.
set -u
qm="$1" tool="$2" save="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save file from $save"; exit 1; }
{
  echo "frames 5"
  echo "dump"
  echo "key space"
  for _ in $(seq 1 200); do echo "wait 0.5"; echo "dump"; done
  echo "key escape"
  echo "wait 1"
  echo "dump"
} >"$dir/script.txt"
"$qm" --headless --clock 2027-01-05T10:00:00 --script "$dir/script.txt" --data-dir "$dir" >"$dir/dumps.jsonl" ||
  { tail -c 2000 "$dir/dumps.jsonl"; exit 1; }
python3 - "$dir/dumps.jsonl" <<'PY'
import json, sys
dumps = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
first, during, after, closed = dumps[0], [], [], dumps[-1]
for d in dumps[1:-1]:
    (during if d["waveActive"] else after).append(d)
if first["daily"]["claimable"] is not True or first["wave"] != 6:
    sys.exit(f"the save should be at wave 6 with a claim due: wave {first['wave']}, claimable {first['daily']['claimable']}")
if not during:
    sys.exit("the wave did not start")
for d in during:
    p = d["popups"]
    if p["top"] != "" or p["stack"] or d["daily"]["shown"]:
        sys.exit(f"at {d['time']:.1f} s, during the wave, a popup shows: {p}, calendar shown {d['daily']['shown']}")
if not any(d["popups"]["queued"] == ["DailyRewardPopup"] for d in during):
    sys.exit("the calendar never waited in the queue during the wave")
if not after or after[0]["wave"] != 7:
    sys.exit("the wave did not end within 100 s")
last = after[-1]
if not last["daily"]["shown"] or last["popups"]["top"] != "DailyRewardPopup" or last["popups"]["queued"]:
    sys.exit(f"after the wave the calendar did not open by itself: {last['popups']}, shown {last['daily']['shown']}")
if closed["daily"]["shown"] or closed["popups"]["top"] != "":
    sys.exit(f"Escape did not close the calendar: {closed['popups']}")
PY
