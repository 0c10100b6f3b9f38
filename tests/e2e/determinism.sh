#!/usr/bin/env bash
# determinism.sh QM SCRIPT SEED [QM_ARGS...]: the same script and seed give identical dumps; another
# seed differs.
set -eu
qm="$1" script="$2" seed="$3"
shift 3
extra=("$@")
# Each run is a first start in a data directory of its own.
dirs=$(mktemp -d)
trap 'rm -rf "$dirs"' EXIT
run() { mkdir "$dirs/$1"; "$qm" --headless --script "$script" --seed "$2" --data-dir "$dirs/$1" ${extra[@]+"${extra[@]}"}; }
a=$(run a "$seed")
b=$(run b "$seed")
c=$(run c "$((seed + 1))")
[ -n "$a" ] || { echo "the script printed no dump"; exit 1; }
if [ "$a" != "$b" ]; then echo "two runs with seed $seed differ"; diff <(echo "$a") <(echo "$b") | head; exit 1; fi
if [ "$a" = "$c" ]; then echo "seeds $seed and $((seed + 1)) gave the same game"; exit 1; fi
echo "identical dumps ($(echo "$a" | sha256sum | cut -c1-16))"
