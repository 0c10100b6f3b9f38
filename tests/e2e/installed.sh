#!/usr/bin/env bash
# installed.sh BUILD_DIR SCRIPT: installs the build into a temporary prefix, checks the desktop entry,
# the AppStream file, the icons and the manual pages, and runs SCRIPT with the installed game from outside the source
# tree, checking that it read its content from the installed share/ folder.
set -euo pipefail
build="$1" script="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/quarantine-merge.desktop"
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quarantine-merge.png"
  # Width and height sit at bytes 16 to 23 of a PNG's header.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || { echo "icon $icon is $dims, not ${size}x${size}"; exit 1; }
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/quarantine-merge.svg" ] || { echo "no scalable icon"; exit 1; }
# Both languages' worth of the desktop entry come from the translation tables.
grep -q '^Comment\[de\]=' "$prefix/share/applications/quarantine-merge.desktop" || { echo "the desktop entry is not translated"; exit 1; }
grep -q 'xml:lang="zh_CN"' "$prefix"/share/metainfo/*.metainfo.xml || { echo "the AppStream file is not translated"; exit 1; }
for page in qm qm-tool; do
  out=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6.gz" 2>"$tmp/man-warnings") || {
    echo "man -l $page failed:"; cat "$tmp/man-warnings"; exit 1; }
  [ ! -s "$tmp/man-warnings" ] || { echo "man -l $page warns:"; cat "$tmp/man-warnings"; exit 1; }
  grep -q "^NAME" <<<"$out" || { echo "man -l $page rendered no NAME section"; exit 1; }
done
cp "$script" "$tmp/script.txt"
cd "$tmp"
env -u QM_ASSETS XDG_DATA_HOME="$tmp/xdg" "$prefix/bin/qm" --headless -v --script script.txt 2>"$tmp/err" || {
  echo "the installed game failed:"; cat "$tmp/err"; exit 1; }
grep -q "resources: content from $prefix/share/quarantine-merge" "$tmp/err" || {
  echo "the installed game did not read its content from $prefix/share/quarantine-merge:"; grep resources "$tmp/err"; exit 1; }
[ -f "$tmp/xdg/qm/qm.dat" ] || { echo "no save file in the XDG data directory"; ls -R "$tmp/xdg" || true; exit 1; }
echo "installed game ran from $prefix"
