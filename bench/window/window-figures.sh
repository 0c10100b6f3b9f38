#!/usr/bin/env bash
# window-figures.sh QM QM_TOOL [DISPLAY] [FRAMES]: the window's figures at 720x1280 on a running
# display (e.g. `Xvfb :88 -screen 0 1280x1400x24`), drawn by the window's own renderer:
# - a 32x wave with 150 zombies (an empty base at wave 60, as the web build's figure): the median
#   and 95th percentile of FRAMES frames (default 600) from `qm --frame-times`, and the run's peak
#   RSS from /usr/bin/time -v;
# - the same wave at 1x;
# - the idle base (no wave, the window pacing itself): the share of one core the process takes over
#   10 s, from /proc/PID/stat, after 8 s to settle.
set -eu
qm="$1" tool="$2" display="${3:-${DISPLAY:-:88}}" frames="${4:-600}"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

python3 - "$here/../../tests/fixtures/saves/wave-17-empty-base.json" "$work/save.json" <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
record["levelData"][0]["wave"] = 60
json.dump(record, open(sys.argv[2], "w"))
PY
fresh() {  # a data directory with the save
    local dir="$work/$1"
    mkdir -p "$dir"
    "$tool" save write "$work/save.json" "$dir/qm.dat" >/dev/null
    echo "$dir"
}

wave() {  # wave NAME SPEED_KEYS: plays the wave, prints "median p95 peak-MiB"
    local name="$1" keys="$2" dir
    dir=$(fresh "$name")
    {
        echo "tap Canvas/HUD/ButtonSpawn"
        # The daily calendar, due at this clock, waits for the wave's end: the field shows as a
        # player sees it.
        echo "wait 4"
        echo "expect /daily/shown == false"
        for _ in $(seq "$keys"); do echo "key t"; done
        echo "wait 3"
        echo "frames $frames"
        echo "expect /enemies/onField == 150"
        echo "expect /daily/shown == false"
    } >"$work/$name.txt"
    /usr/bin/time -v -o "$work/$name.time" "$qm" --window 720x1280 --tutorial-done --seed 3 --clock 2027-01-04T12:00:00 --data-dir "$dir" \
        --script "$work/$name.txt" --frame-times "$work/$name.frames" >"$work/$name.out" 2>&1 ||
        { echo "the $name run failed:"; tail -5 "$work/$name.out"; exit 1; }
    python3 - "$work/$name.frames" "$frames" "$work/$name.time" <<'PY'
import re, statistics, sys
times = [float(t) for t in open(sys.argv[1])][-int(sys.argv[2]):]
times.sort()
p95 = times[min(len(times) - 1, int(round(0.95 * (len(times) - 1))))]
rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(sys.argv[3]).read()).group(1))
print(f"{statistics.median(times):.2f} {p95:.2f} {rss / 1024:.0f}")
PY
}

read -r m32 p32 rss32 < <(wave wave32 5)
echo "32x wave, 150 zombies: median $m32 ms (goal <= 16.7), 95th percentile $p32 ms (goal <= 20), peak RSS $rss32 MiB (goal <= 160)"
read -r m1 p1 rss1 < <(wave wave1 0)
echo "1x wave, 150 zombies: median $m1 ms, 95th percentile $p1 ms, peak RSS $rss1 MiB"

dir=$(fresh idle)
"$qm" --window 720x1280 --tutorial-done --seed 3 --clock 2027-01-04T12:00:00 --data-dir "$dir" --frame-times "$work/idle.frames" \
    >"$work/idle.out" 2>&1 &
pid=$!
sleep 8
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks) s0=$(date +%s.%N)
sleep 10
t1=$(ticks) s1=$(date +%s.%N)
kill -TERM "$pid"
wait "$pid" || true
python3 - "$t0" "$t1" "$s0" "$s1" "$(getconf CLK_TCK)" "$work/idle.frames" <<'PY'
import statistics, sys
t0, t1, s0, s1, hz = (float(v) for v in sys.argv[1:6])
times = [float(t) for t in open(sys.argv[6])]
print(f"idle base: {(t1 - t0) / hz / (s1 - s0):.2f} of a core (goal <= 0.4), median frame {statistics.median(times):.2f} ms")
PY
