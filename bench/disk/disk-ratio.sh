#!/usr/bin/env bash
# disk-ratio.sh QM QM_TOOL [RUNS] [DISK_DIR] [MEMORY_DIR]: plays late-wave-32x.txt from the save
# tests/fixtures/saves/late-wave.json with the data directory on a disk (default /tmp) and in memory
# (default /dev/shm), RUNS times each (default 5, alternating), and prints the median wall-clock time
# of each and their ratio. Saving off the main thread keeps the ratio near 1; with the fsyncs in the
# frame it was over 2.
set -eu
qm="$1" tool="$2" runs="${3:-5}" disk="${4:-/tmp}" memory="${5:-/dev/shm}"
here=$(cd "$(dirname "$0")" && pwd)
times=$(mktemp)
trap 'rm -f "$times"' EXIT
run() {
    local dir
    dir=$(mktemp -d -p "$1")
    "$tool" save write "$here/../../tests/fixtures/saves/late-wave.json" "$dir/qm.dat" >/dev/null
    local start end
    start=$(date +%s.%N)
    "$qm" --headless --tutorial-done --script "$here/late-wave-32x.txt" --data-dir "$dir" >/dev/null ||
        { echo "the script failed in $1"; rm -rf "$dir"; exit 1; }
    end=$(date +%s.%N)
    rm -rf "$dir"
    echo "$2 $(echo "$end - $start" | bc)" >>"$times"
}
for _ in $(seq "$runs"); do
    run "$disk" disk
    run "$memory" memory
done
python3 - "$times" "$disk" "$memory" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
median = {k: statistics.median(float(t) for name, t in rows if name == k) for k in ("disk", "memory")}
print(f"disk ({sys.argv[2]}): {median['disk']:.2f} s, memory ({sys.argv[3]}): {median['memory']:.2f} s, "
      f"ratio {median['disk'] / median['memory']:.2f}")
PY
