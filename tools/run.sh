#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game,
# e.g. tools/run.sh --level 1 --pilot 2
# Without a display the game runs headless as a demo, in a store of its own: the autopilot
# plays level after level, its video goes to skyvale-demo/skyvale-demo.mp4 and a screenshot a
# second beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target skyvale
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/skyvale --demo "$@"
fi
exec ./build/skyvale "$@"
