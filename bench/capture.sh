#!/usr/bin/env bash
# What capture costs the headless demo: the same run without capture, with --video, and with a
# screenshot a second, one after the other, each with its wall time (and its ratio to the run
# without capture) and its peak memory; then how close one frame of the video is to the frame
# as drawn (PSNR in dB against its screenshot).
#   bench/capture.sh [BUILD_DIR] [FRAMES]        (defaults: build, 6000)
set -euo pipefail
build=${1:-build} frames=${2:-6000}
game=$(realpath "$build/skyvale")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

# Seconds and peak resident kilobytes of one run of the demo with the given extra options.
measure() {
  /usr/bin/time -f '%e %M' -o "$out/time" "$game" --headless --demo --frames "$frames" "$@" >/dev/null 2>"$out/log" ||
    { echo "the run $* failed:" >&2; cat "$out/log" >&2; exit 1; }
  cat "$out/time"
}

read -r plain plainKb < <(measure)
read -r video videoKb < <(measure --video "$out/demo.mp4")
read -r shots shotsKb < <(measure --screenshot-every 60 --out "$out/shots")

printf '%-34s %9s %7s %9s\n' "demo of $frames frames" 'seconds' 'ratio' 'peak MB'
row() { printf '%-34s %9.2f %7.2f %9.0f\n' "$1" "$2" "$(echo "$2 / $plain" | bc -l)" "$(echo "$3 / 1024" | bc -l)"; }
row 'without capture' "$plain" "$plainKb"
row '--video' "$video" "$videoKb"
row '--screenshot-every 60' "$shots" "$shotsKb"

# The picture: a short run that leaves both the video and a screenshot of the frame `shot`; the
# video's first picture is the run's first frame.
shot=300
"$game" --headless --demo --frames 600 --video "$out/psnr.mp4" --screenshot-every $shot --out "$out/psnr" \
  >/dev/null 2>&1
psnr=$(ffmpeg -v error -i "$out/psnr.mp4" -i "$out/psnr/frame-000$shot.png" \
  -lavfi "[0:v]select=eq(n\,$((shot - 1))),format=rgb24[v];[1:v]format=rgb24[s];[v][s]psnr=stats_file=-" \
  -f null - | sed -n 's/.*psnr_avg:\([0-9.inf]*\).*/\1/p')
echo "PSNR of video frame $shot against its screenshot: $psnr dB"
