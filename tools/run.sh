#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game,
# e.g. tools/run.sh --level 1 --pilot 2
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target skyvale
exec ./build/skyvale "$@"
