#!/usr/bin/env bash
# deep-scene.sh QM ASSETS: scene content nested 100,000 deep (arrays in a field, children in
# children) stops the start with a clear error (exit 3) instead of overflowing the stack.
set -u
qm="$1" assets="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
for shape in field children; do
  rm -rf "$dir/assets" "$dir/data" && cp -r "$assets" "$dir/assets"
  python3 - "$dir/assets/scenes/game-rate.json" "$shape" <<'PY'
import sys
path, shape = sys.argv[1], sys.argv[2]
text = open(path).read()
at = text.index('"name"')
n = 100000
if shape == "field":
    deep = '"deep": ' + "[" * n + "]" * n + ", "
else:
    deep = '"children": ' + '[{"name": "x", "children": ' * n + "[]" + "}]" * n + ", "
open(path, "w").write(text[:at] + deep + text[at:])
PY
  QM_ASSETS="$dir/assets" "$qm" --headless --frames 200 --data-dir "$dir/data" >/dev/null 2>"$dir/err"
  code=$?
  if [ "$code" -ne 3 ] || ! grep -q "scenes/game-rate: not valid JSON: nested deeper than 64 levels" "$dir/err"; then
    echo "FAIL $shape: exit $code"; tail -c 300 "$dir/err"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "deep scene content refused with a clear error"
