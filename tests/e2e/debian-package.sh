#!/usr/bin/env bash
# debian-package.sh BUILD_DIR: builds the Debian package and checks its games layout, its declared
# dependencies and lintian's verdict (no errors, no warnings), then plays a headless script with the
# packaged game unpacked, so that it finds its content in the games layout.
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >/dev/null
deb=$(ls "$tmp"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image libcurl fonts-dejavu-core fonts-wqy-microhei; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib: $depends"; exit 1; }
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/games/qm ./usr/games/qm-tool ./usr/share/games/quarantine-merge/data.json \
         ./usr/share/applications/quarantine-merge.desktop ./usr/share/doc/quarantine-merge/copyright \
         ./usr/share/doc/quarantine-merge/changelog.gz ./usr/share/man/man6/qm.6.gz ./usr/share/man/man6/qm-tool.6.gz \
         ./usr/share/icons/hicolor/48x48/apps/quarantine-merge.png \
         ./usr/share/icons/hicolor/scalable/apps/quarantine-merge.svg; do
  grep -q " $f\$" <<<"$files" || { echo "the package lacks $f"; exit 1; }
done
if grep -q " ./usr/bin/" <<<"$files"; then echo "a game package keeps its programs in /usr/games:"; grep " ./usr/bin/" <<<"$files"; exit 1; fi
# Every data file has the one mode a package's files have.
if grep '^-' <<<"$files" | grep ' ./usr/share/' | grep -v '^-rw-r--r--'; then echo "data files not 0644"; exit 1; fi
command -v lintian >/dev/null || { echo "lintian not found: run scripts/install-deps test"; exit 1; }
# Errors and warnings fail; info tags stay (hardening flags are the distribution's build flags'
# business: dpkg-buildflags adds them, our presets do not).
lintian --no-tag-display-limit "$deb" >"$tmp/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$tmp/lintian.txt"; then echo "lintian found the above in $(basename "$deb")"; exit 1; fi
dpkg-deb -x "$deb" "$tmp/root"
printf 'expect /scene == "Game"\n' >"$tmp/script.txt"
(cd "$tmp" && env -u QM_ASSETS XDG_DATA_HOME="$tmp/xdg" "$tmp/root/usr/games/qm" --headless -v --script script.txt) 2>"$tmp/err" || {
  echo "the packaged game failed:"; cat "$tmp/err"; exit 1; }
grep -q "resources: content from $tmp/root/usr/share/games/quarantine-merge" "$tmp/err" || {
  echo "the packaged game did not read its content from usr/share/games/quarantine-merge:"; grep resources "$tmp/err"; exit 1; }
echo "$(basename "$deb"): $depends; lintian: $(grep -c '^I: ' "$tmp/lintian.txt" || true) info tags"
