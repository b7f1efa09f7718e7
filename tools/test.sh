#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   tools/test.sh              the normal build (build/)
#   tools/test.sh --sanitize   the address + undefined-behaviour build (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSKYVALE_SANITIZE=ON -DSKYVALE_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  [ -f tests/lsan.supp ] && export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
else
  dir=build
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
# No sound card needed. The normal build also runs its window test on a virtual display when
# there is no real one; the sanitizer build stays headless (X libraries leak on unload).
export SDL_AUDIODRIVER=dummy
run=(ctest --test-dir "$dir" --output-on-failure -j "$jobs")
if [ "$dir" = build ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a "${run[@]}"
else
  SDL_VIDEODRIVER=offscreen "${run[@]}"
fi
