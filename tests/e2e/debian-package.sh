#!/usr/bin/env bash
# debian-package.sh BUILD_DIR: builds the Debian package and checks its contents and declared dependencies.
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
for f in ./usr/bin/qm ./usr/share/quarantine-merge/data.json ./usr/share/applications/quarantine-merge.desktop; do
  grep -q " $f\$" <<<"$files" || { echo "the package lacks $f"; exit 1; }
done
echo "$(basename "$deb"): $depends"
