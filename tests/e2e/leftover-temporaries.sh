#!/usr/bin/env bash
# leftover-temporaries.sh QM QM_TOOL SAVE.json SCRIPT: plants what killed writes leave in a data
# directory (temporaries of the save, the store's files, the cached configuration and the write probe,
# by today's naming rule and by earlier versions'), starts the game on SAVE.json with SCRIPT, and checks
# that every leftover is gone while the save and the other files are as they were.
set -u
qm="$1" tool="$2" save="$3" script="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" save write "$save" "$dir/qm.dat" >/dev/null || { echo "cannot write the save file from $save"; exit 1; }
leftovers=(.qm.dat.tmp-a1B2c3 .store-pending.json.tmp-Zz09Yy .store-credits.json.tmp-000000 .data.json.tmp-QwErTy
           .write-probe.tmp-abcdef qm.dat.tmp-Ab12Cd .store-pending.json.tmp.a1B2c3 .store-credits.json.tmp.XyZ123
           .data.json.tmp.000000 .write-probe-Q1w2E3)
for name in "${leftovers[@]}"; do printf 'half a write' >"$dir/$name"; done
printf '{"kept": true}\n' >"$dir/notes.json"
printf 'real\n' >"$dir/notes.tmp-abc"
mkdir "$dir/.folder.tmp-a1B2c3"
sums=$(cd "$dir" && sha256sum notes.json notes.tmp-abc)
"$qm" --headless --script "$script" --data-dir "$dir" >"$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; exit 1; }
failed=0
for name in "${leftovers[@]}"; do
    [ -e "$dir/$name" ] && { echo "the leftover $name is still there"; failed=1; }
done
(cd "$dir" && echo "$sums" | sha256sum --quiet -c -) || { echo "a file that is no temporary changed"; failed=1; }
[ -d "$dir/.folder.tmp-a1B2c3" ] || { echo "a folder was removed"; failed=1; }
grep -q "removed ${#leftovers[@]} temporary file(s)" "$dir/out.txt" || { echo "the clean-up was not logged"; failed=1; }
"$tool" save dump "$dir/qm.dat" | grep -q '"wave": 4' || { echo "the save no longer holds the base"; failed=1; }
exit $failed
