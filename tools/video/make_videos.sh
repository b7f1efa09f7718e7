#!/usr/bin/env bash
# The menu's four videos, made by the game itself: its autopilot flies chosen levels,
# recorded with --video (540 x 960, the game's music and sounds), then cut together with
# ffmpeg. Run again after the art, the levels or the sounds change (a minute or two):
#   bash tools/video/make_videos.sh [GAME_BINARY [ASSETS_DIR]]
#
#   FINAL04output.mp4  the intro a first launch plays: First Flight with Orvel (30 s)
#   Video1.mp4         the last three levels, the hardest, with Ysolde (45 s)
#   Video2.mp4         the five pilots one after another over the same level (45 s)
#   Video3.mp4         the fluid at its wildest: a long stormy flight over the outback (40 s)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game=${1:-"$root/build/skyvale"}
assets=${2:-"$root/assets"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fps=60

# clip NAME LEVEL PILOT SECONDS: the autopilot's flight, from the level's first frame.
clip() {
  "$game" --headless --autopilot --level "$2" --pilot "$3" --frames $(($4 * fps)) --seed "$2" \
    --video "$work/$1.mp4" >"$work/$1.log" 2>&1
}

# join OUT CLIP...: the clips one after another, pictures and sound, into the assets.
join() {
  local out=$1 inputs=() chain="" n=0
  shift
  for c in "$@"; do
    inputs+=(-i "$work/$c.mp4")
    chain+="[$n:v][$n:a]"
    n=$((n + 1))
  done
  ffmpeg -hide_banner -loglevel error -y "${inputs[@]}" \
    -filter_complex "${chain}concat=n=$n:v=1:a=1[v][a]" -map "[v]" -map "[a]" \
    -c:v libx264 -preset medium -crf 30 -pix_fmt yuv420p -r 30 -c:a aac -b:a 96k -movflags +faststart \
    "$assets/$out"
}

clip intro 1 1 30 &
clip last28 28 5 15 &
clip last29 29 5 15 &
clip last30 30 5 15 &
wait
for pilot in 1 2 3 4 5; do clip pilot$pilot 11 "$pilot" 9 & done
clip storm 21 4 40 &
wait

join FINAL04output.mp4 intro
join Video1.mp4 last28 last29 last30
join Video2.mp4 pilot1 pilot2 pilot3 pilot4 pilot5
join Video3.mp4 storm
ls -l "$assets"/FINAL04output.mp4 "$assets"/Video[123].mp4
