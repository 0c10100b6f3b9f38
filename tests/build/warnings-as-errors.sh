#!/usr/bin/env bash
# warnings-as-errors.sh SOURCE_DIR PRESET_BUILD_DIR: warnings are errors in a preset build (ours, CI's)
# and not in a plain one (a user's or a packager's `cmake -DCMAKE_BUILD_TYPE=Release`), where a
# compiler's false warning must not stop the build.
set -u
src="$1" preset_dir="$2"
value() { sed -n "s/^$1:[A-Z]*=//p" "$2/CMakeCache.txt"; }
status=0
in_preset=$(value QM_WARNINGS_AS_ERRORS "$preset_dir")
if [ "$in_preset" != "ON" ]; then
  echo "the preset build in $preset_dir does not treat warnings as errors (found '$in_preset')"
  status=1
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release >"$dir.log" 2>&1; then
  cat "$dir.log"; rm -f "$dir.log"
  echo "a plain Release configure failed"
  exit 1
fi
rm -f "$dir.log"
plain=$(value QM_WARNINGS_AS_ERRORS "$dir")
if [ "$plain" != "OFF" ]; then
  echo "a plain Release build treats warnings as errors (found '$plain')"
  status=1
fi
# The flag must reach the compile lines, not only the cache.
if grep -rqs -- "-Werror" "$dir" --include=flags.make --include=build.ninja; then
  echo "a plain Release build passes -Werror to the compiler"
  status=1
fi
if ! grep -rqs -- "-Werror" "$preset_dir/build.ninja"; then
  echo "the preset build does not pass -Werror to the compiler"
  status=1
fi
exit $status
