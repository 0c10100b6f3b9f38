#!/usr/bin/env bash
# sim-sweep.sh QM: a sweep over seeds 1 and 2, two games at a time, three waves each: every strategy
# plays both seeds in a process of its own, the tables list them all, the report is written, and
# the sweep leaves no directory behind.
set -eu
qm="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/tmp"
status=0
TMPDIR="$dir/tmp" "$qm" sim --seeds 1-2 --jobs 2 --waves 3 --report "$dir/sweep.html" >"$dir/out" 2>"$dir/err" || status=$?
fail() { echo "$1"; echo "--- stdout"; cat "$dir/out"; echo "--- stderr"; cat "$dir/err"; exit 1; }
[ "$status" -eq 0 ] || fail "expected exit code 0, got $status"
for strategy in balanced patient towers wall merge-only; do
  for seed in 1 2; do
    grep -q "^$strategy seed $seed: cleared all 3 waves" "$dir/out" || fail "no game of $strategy with seed $seed"
  done
  grep -Eq "^$strategy +>3 +>3\$" "$dir/out" || fail "no by-seed row for $strategy"
  grep -Eq "^$strategy +>3 +>3 +>3 +0 +2 +0\$" "$dir/out" || fail "no spread row for $strategy"
  grep -q "<td class=\"l\">$strategy</td><td>&gt;3</td>" "$dir/sweep.html" || fail "the report has no row for $strategy"
done
grep -q "^10 games over seeds 1 to 2 in .* with 2 jobs\$" "$dir/out" || fail "no closing line"
[ -z "$(ls -A "$dir/tmp")" ] || fail "the sweep left $(ls "$dir/tmp") behind"
echo "10 games, every strategy on both seeds"
