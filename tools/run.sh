#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game,
# e.g. tools/run.sh --level 1 --pilot 2
# Without a display the game runs headless as a demo, in a store of its own: the autopilot
# plays level after level, its video goes to skyvale-demo/skyvale-demo.mp4 and a screenshot a
# second beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# The build's lines go to a log; the console shows its progress, or nothing when it is up to date.
source tools/progress.sh
mkdir -p build
log=build/build-log.txt
: >"$log"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
build build "$log" --target skyvale
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/skyvale --demo "$@"
fi
exec ./build/skyvale "$@"
