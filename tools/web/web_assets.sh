#!/usr/bin/env bash
# The browser build's copy of the assets: as they are, but lighter to download. The sounds
# (16-bit WAV) become Ogg Vorbis where that is smaller and the music is encoded again at a phone's bitrate; the game
# finds either by name (Ogg first). Art sources (*.art) stay out. The music of the levels' looks
# and the bonus videos (earned only by medals on every level) go to LATER_DIR instead: the page
# fetches them once the menu shows (page.js). The intro stays: a first launch plays it at once.
#   tools/web/web_assets.sh ASSETS_DIR OUT_DIR LATER_DIR
set -euo pipefail
src=$1 out=$2 later=$3
# Vorbis quality (ffmpeg's -q:a): about 45 kbit/s for the mono music, 40 for the effects
music_quality=1
sound_quality=3
rm -rf "$out" && mkdir -p "$out"
cp -r "$src"/. "$out"/
find "$out" -name '*.art' -delete
encode() { ffmpeg -nostdin -v error -y -i "$1" -map_metadata -1 -c:a libvorbis -q:a "$2" "$3"; }
# An Ogg file carries some 4 KB of codebooks: the shortest sounds stay WAV.
for wav in "$out"/Sounds/*.wav; do
  ogg=${wav%.wav}.ogg
  encode "$wav" "$sound_quality" "$ogg"
  if [ "$(stat -c %s "$ogg")" -lt "$(stat -c %s "$wav")" ]; then rm "$wav"; else rm "$ogg"; fi
done
rm -rf "$later" && mkdir -p "$later/BackgroundMusics"
for video in "$out"/Video[0-9]*.mp4; do mv "$video" "$later/"; done
for music in "$src"/BackgroundMusics/*.ogg; do
  name=$(basename "$music")
  case "$name" in
    Music_Menu.ogg | Music_Debrief.ogg) encode "$music" "$music_quality" "$out/BackgroundMusics/$name" ;;
    *) rm "$out/BackgroundMusics/$name" && encode "$music" "$music_quality" "$later/BackgroundMusics/$name" ;;
  esac
done
