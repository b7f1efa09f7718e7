#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the tree, validates the desktop entry and
# the metainfo with their standard validators, and plays the installed game headless from
# somewhere else, where it must find its assets (and its video module, when it has one) from its
# own location.
#   install_test.sh BUILD_DIR APP_ID [VIDEO_MODULE, relative to the prefix]
set -euo pipefail
build=$1 id=$2 module=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/skyvale share/skyvale/XMLs/Profil.xml share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/skyvale" ] || fail "bin/skyvale is not executable"
for side in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${side}x$side/apps/$id.png
  [ -f "$icon" ] || fail "no $side x $side icon"
  # A PNG of that size: width and height are the big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${side}x$side" ] || fail "the $side x $side icon is $size"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (Debian desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (Debian appstream)"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Played from another folder, with nothing of the build tree on the way.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" SDL_VIDEODRIVER=offscreen "$prefix/bin/skyvale" --headless --verbose --level 1 --pilot 1 --frames 150 \
  --data-dir "$work/data" --report "$work/report.json" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the installed game failed"; }
grep -qx "Assets: $prefix/share/skyvale" "$work/out.txt" || { cat "$work/out.txt"; fail "the installed game did not use its installed assets"; }
grep -q '"state": "Playing"' "$work/report.json" || { cat "$work/out.txt"; fail "the installed game's level never started"; }
if grep -q '"ERROR: ' "$work/report.json"; then grep '"ERROR: ' "$work/report.json"; fail "the installed game logged errors"; fi
if [ -n "$module" ]; then
  [ -f "$prefix/$module" ] || fail "not installed: $module"
  # A run that plays no video never loads FFmpeg; one that writes a video opens the installed module.
  if grep -q 'file=[^ ]*libavcodec' "$work"/loaded.*; then fail "a run without video loaded FFmpeg"; fi
  rm -f "$work"/loaded.*
  LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" SDL_VIDEODRIVER=offscreen "$prefix/bin/skyvale" --headless --level 1 \
    --pilot 1 --frames 30 --data-dir "$work/data" --video "$work/run.mp4" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "the installed game did not write a video"; }
  [ -s "$work/run.mp4" ] || fail "the installed game wrote no video"
  grep -qF "file=$prefix/$module [" "$work"/loaded.* || fail "the video module was not opened from $prefix/$module"
fi
echo "installed, validated and played from $prefix"
