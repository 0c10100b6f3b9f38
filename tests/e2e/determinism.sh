#!/usr/bin/env bash
# determinism.sh QM SCRIPT SEED: the same script and seed give identical dumps; another seed differs.
set -eu
qm="$1" script="$2" seed="$3"
a=$("$qm" --headless --script "$script" --seed "$seed")
b=$("$qm" --headless --script "$script" --seed "$seed")
c=$("$qm" --headless --script "$script" --seed "$((seed + 1))")
[ -n "$a" ] || { echo "the script printed no dump"; exit 1; }
if [ "$a" != "$b" ]; then echo "two runs with seed $seed differ"; diff <(echo "$a") <(echo "$b") | head; exit 1; fi
if [ "$a" = "$c" ]; then echo "seeds $seed and $((seed + 1)) gave the same game"; exit 1; fi
echo "identical dumps ($(echo "$a" | sha256sum | cut -c1-16))"
