#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   tools/test.sh              the normal build (build/)
#   tools/test.sh --sanitize   the address + undefined-behaviour build (build-asan/)
#   tools/test.sh --soak       the long runs (label "soak") in the sanitizer build: every level
#                              with every pilot under random touches, a thousand kills of the game
#   The normal build also runs the proof that every level can be won (label "levels"); the
#   sanitizer build leaves it out, as it would take ten times as long there.
#   tools/test.sh --fuzz [S]   each fuzz target for S seconds (default 5) in build-fuzz/; needs
#                              clang-14 and libclang-rt-14-dev, and says so when they are missing
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
mode=${1:-}
labels=(-LE 'soak|fuzz|screens')
case "$mode" in
  --sanitize | --soak)
    dir=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DSKYVALE_SANITIZE=ON -DSKYVALE_BENCH=OFF)
    labels=(-LE 'soak|fuzz|levels|screens')
    [ "$mode" = --soak ] && labels=(-L soak)
    ;;
  --fuzz)
    if ! command -v clang++-14 >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed'; then
      echo "No clang-14 with libclang-rt-14-dev: the fuzz targets are not run (apt-get install clang-14 libclang-rt-14-dev)"
      exit 0
    fi
    dir=build-fuzz
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYVALE_FUZZ=ON -DSKYVALE_BENCH=OFF "-DSKYVALE_FUZZ_SECONDS=${2:-5}")
    export CC=clang-14 CXX=clang++-14
    labels=(-L fuzz)
    ;;
  *)
    dir=build
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
esac
if [ "$dir" != build ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

# The console gets a summary; every line of the build and the tests goes to the log.
source tools/progress.sh
mkdir -p "$dir"
log=$dir/test-log.txt
results=$dir/test-results.xml
: >"$log"
rm -f "$results"
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
if [ "$dir" = build-fuzz ]; then
  build "$dir" "$log" --target fuzz_all
else
  build "$dir" "$log"
fi
# No sound card needed. The normal build also runs its window test on a virtual display when
# there is no real one; the sanitizer build stays headless (X libraries leak on unload).
export SDL_AUDIODRIVER=dummy
run=(ctest --test-dir "$dir" --output-on-failure --test-output-size-failed 100000000 --output-junit "$PWD/$results"
     -j "$jobs" "${labels[@]}")
rerun="ctest --test-dir $dir --output-on-failure -R '^NAME\$'"
if [ "$dir" = build ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a "${run[@]}")
  rerun="SDL_AUDIODRIVER=dummy xvfb-run -a $rerun"
else
  export SDL_VIDEODRIVER=offscreen
  rerun="SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen $rerun"
fi
[ "$dir" != build ] && rerun="ASAN_OPTIONS=$ASAN_OPTIONS UBSAN_OPTIONS=$UBSAN_OPTIONS $rerun"
start=$SECONDS
status=0
quietly "$log" Testing "${run[@]}" || status=$?
summary=0
python3 tools/test_summary.py "$results" "$((SECONDS - start))" "$log" "$rerun" || summary=$?
if [ "$status" -ne 0 ] && [ "$summary" -eq 0 ]; then
  echo "ctest ended with status $status; the end of the log:"
  tail -n 20 "$log"
fi
[ "$status" -eq 0 ] && [ "$summary" -eq 0 ]
