#!/usr/bin/env bash
# A contact sheet of the levels as they start (frame 150, the people landed), to look at
# after changing a map; read left to right, ten a row:  tools/levels/contact_sheet.sh [OUT.png] [FIRST LAST]
# (levels numbered as the menu numbers them, 1 to 30)
# Needs a built game (build/skyvale) and ImageMagick's montage.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-levels-sheet.png}
first=${2:-1}
last=${3:-30}
command -v montage >/dev/null || { echo "montage (ImageMagick) is needed: apt-get install imagemagick" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
pictures=()
for n in $(seq "$first" "$last"); do
  pilot=$(( (n - 1) / 5 + 1 > 5 ? 5 : (n - 1) / 5 + 1 ))
  ./build/skyvale --headless --mute --level "$n" --pilot "$pilot" --frames 150 --screenshot-every 150 \
    --out "$work/$n" --data-dir "$work/data$n" >/dev/null 2>&1 &
done
wait
for n in $(seq "$first" "$last"); do pictures+=("$work/$n/frame-000150.png"); done
montage "${pictures[@]}" -tile 10x -geometry 216x384+4+4 "$out"
echo "$out"
