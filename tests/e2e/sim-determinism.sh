#!/usr/bin/env bash
# sim-determinism.sh QM WAVES SEED: two simulations with one seed give the same table (the wall-clock
# column and the summary's run time aside) and write a report; the rows hold what the game showed.
set -eu
qm="$1" waves="$2" seed="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
table() { "$qm" sim --waves "$waves" --seed "$seed" --report "$dir/$1.html" 2>/dev/null | sed '$d' | awk '{ $NF = ""; print }'; }
a=$(table a)
b=$(table b)
rows=$(($(echo "$a" | wc -l) - 1))
[ "$rows" -eq "$waves" ] || { echo "expected $waves rows, got $rows:"; echo "$a"; exit 1; }
if [ "$a" != "$b" ]; then echo "two runs with seed $seed differ"; diff <(echo "$a") <(echo "$b") | head; exit 1; fi
grep -q "<svg" "$dir/a.html" || { echo "the report has no plot"; exit 1; }
echo "identical tables of $rows waves"
