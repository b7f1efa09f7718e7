#!/usr/bin/env bash
# The menu's four videos, made from the game's own pictures with ffmpeg: a background layer
# scrolling under a pilot's ship that flies up through the frame. Short (3 s), small
# (270 x 480, no sound). Run again after the art changes:
#   bash tools/video/make_videos.sh [ASSETS_DIR]
set -euo pipefail
assets=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/assets"}
seconds=3
size=270x480

# video background ship
make() {
  local out=$1 background=$2 ship=$3
  ffmpeg -hide_banner -loglevel error -y \
    -loop 1 -t "$seconds" -i "$assets/BackgroundsPNG/${background}_Far.png" \
    -loop 1 -t "$seconds" -i "$assets/BackgroundsPNG/${background}_Near.png" \
    -loop 1 -t "$seconds" -i "$assets/Sprites/Ships/${ship}.png" \
    -filter_complex "\
[0:v]scale=270:-1:flags=neighbor,crop=270:480:0:0[far];\
[1:v]scale=270:-1:flags=neighbor,crop=270:480:0:'(ih-480)*t/${seconds}'[near];\
[2:v]crop=40:32:120:0,scale=160:128:flags=neighbor[ship];\
[far][near]overlay=0:0[sky];\
[sky][ship]overlay=x=55:y='400-330*t/${seconds}'[v]" \
    -map "[v]" -r 24 -c:v libx264 -preset veryslow -crf 30 -pix_fmt yuv420p -movflags +faststart \
    "$assets/$out"
}

make FINAL04output.mp4 Meadow Orvel
make Video1.mp4 Forest Tamber
make Video2.mp4 Ice Brisco
make Video3.mp4 Savanna Ysolde
ls -l "$assets"/FINAL04output.mp4 "$assets"/Video[123].mp4
