#!/usr/bin/env bash
# upward-include.sh SOURCE_DIR BUILD_DIR: an include that reaches up the game's layers is refused twice,
# by scripts/check-layers (naming the line) and by the compiler (the layer's view of src/ has no header
# above it), while an include of the layer itself and of those below still compiles.
set -u
src="$1" build="$2"
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; status=1; }

# The script: a fixture tree of two layers, first including down, then up.
mkdir -p "$dir/tree/low" "$dir/tree/high"
echo '#include "low/a.h"' >"$dir/tree/high/b.h"
echo '#pragma once' >"$dir/tree/low/a.h"
"$src/scripts/check-layers" "$dir/tree" low high 2>"$dir/err" || fail "check-layers refused a downward include: $(cat "$dir/err")"
echo '#include "high/b.h"' >"$dir/tree/low/c.cpp"
if "$src/scripts/check-layers" "$dir/tree" low high 2>"$dir/err"; then
  fail "check-layers passed an upward include"
fi
grep -qF "upward include: low/c.cpp -> high/b.h" "$dir/err" || fail "check-layers did not name the include: $(cat "$dir/err")"

# The compiler, with the very flags the battle's library is built with.
entry=$(jq -r --arg f "$src/src/battle/Game.cpp" '.[] | select(.file == $f) | .command' "$build/compile_commands.json")
[ -n "$entry" ] || { echo "no compile command for battle/Game.cpp in $build"; exit 1; }
case "$entry" in *"-I$src/src "*) fail "the battle's library sees all of src/: $entry" ;; esac
flags=$(sed -E 's/^(\S*ccache\s+)?//; s/ -o \S+//; s/ -MD//; s/ -MT \S+//; s/ -MF \S+//; s/ -c \S+$//' <<<"$entry")
probe() {  # probe HEADER: compiles a file that includes HEADER as a battle source would
  echo "#include \"$1\"" >"$dir/probe.cpp"
  (cd "$build" && eval "$flags -fsyntax-only $dir/probe.cpp") >"$dir/out" 2>&1
}
probe "battle/BattlePanels.h" || fail "a battle file cannot include its own layer: $(cat "$dir/out")"
probe "state/DataManager.h" || fail "a battle file cannot include a layer below: $(cat "$dir/out")"
for header in progression/UpgradeMenu.h services/AmmoRefill.h ui/SoundManager.h app/GameApp.h; do
  if probe "$header"; then
    fail "a battle file compiled with an include of $header"
  elif ! grep -qF "$header: No such file or directory" "$dir/out"; then
    fail "including $header failed for another reason: $(cat "$dir/out")"
  fi
done
exit $status
