#!/usr/bin/env bash
# syncs-by-thread.sh QM QM_TOOL [DATA_PARENT]: plays late-wave-32x.txt from the save
# tests/fixtures/saves/late-wave.json under strace -f and counts the fsync, fdatasync and rename calls
# of each thread by name: the main thread ("main", the process id) must have none; the writer thread
# names itself "qm-save" (prctl PR_SET_NAME). Exit code 1 when the main thread has any.
set -eu
qm="$1" tool="$2" parent="${3:-/tmp}"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d -p "$parent")
log=$(mktemp)
trap 'rm -rf "$dir" "$log"' EXIT
"$tool" save write "$here/../../tests/fixtures/saves/late-wave.json" "$dir/qm.dat" >/dev/null
strace -f -qq -e trace=fsync,fdatasync,rename,renameat,renameat2,prctl -o "$log" \
    "$qm" --headless --tutorial-done --script "$here/late-wave-32x.txt" --data-dir "$dir" >/dev/null
python3 - "$log" <<'PY'
import collections, re, sys
lines = [l.split(None, 1) for l in open(sys.argv[1]) if l[:1].isdigit()]
main = lines[0][0]
names = {main: "main"}
for tid, call in lines:
    m = re.match(r'prctl\(PR_SET_NAME, "([^"]*)"', call)
    if m: names[tid] = m.group(1)
counts = collections.Counter()
for tid, call in lines:
    name = call.split("(", 1)[0]
    if name in ("fsync", "fdatasync", "rename", "renameat", "renameat2"):
        counts[(names.get(tid, "thread " + tid), name)] += 1
for (thread, call), n in sorted(counts.items()):
    print(f"{thread:10} {call:10} {n}")
on_main = sum(n for (thread, _), n in counts.items() if thread == "main")
print(f"on the main thread: {on_main}")
sys.exit(1 if on_main else 0)
PY
