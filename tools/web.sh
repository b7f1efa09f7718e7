#!/usr/bin/env bash
# The browser build of Skyvale, made with Debian's emscripten.
#   tools/web.sh           installs emscripten, builds the dependencies once (into the cache
#                          below, from Debian's source packages) and the game into build-web/
#   tools/web.sh --test    also runs the browser tests (Debian's chromium, headless, driven by
#                          the npm package playwright-core); screenshots in build-web/shots/
#   tools/web.sh --serve   also serves build-web/ on http://127.0.0.1:8080 (PORT=... to change)
#   tools/web.sh --bench   also plays a level in headless chromium at three pixel ratios and three
#                          CPU slowdowns and prints the frame rates and the download's sizes
# The dependency cache is ${XDG_CACHE_HOME:-~/.cache}/skyvale-web (SKYVALE_WEB_CACHE to change).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-}
case "$mode" in
  "" | --test | --serve | --bench) ;;
  *) echo "tools/web.sh: unknown option $mode (--test, --serve or --bench)" >&2; exit 2 ;;
esac

cache=${SKYVALE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyvale-web}
prefix=$cache/prefix
jobs=$(nproc)

# What em++ needs on Debian's Node 20: its acorn module, and Node's own fetch kept out of the
# way of the wasm loader.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
# Dependencies are optimised for speed; the libraries only used while loading, for size.
fast_flags="-O2"
small_flags="-Os"
game_flags="-O2"

# Each command and the Debian package that brings it (node and npm may come from elsewhere).
install_packages() {
  local wanted=(emcc:emscripten dpkg-source:dpkg-dev make:make cmake:cmake ninja:ninja-build pkg-config:pkg-config
    python3:python3 tclsh:tcl node:nodejs pyftsubset:fonttools ffmpeg:ffmpeg)
  case "$mode" in --test | --bench) wanted+=(chromium:chromium npm:npm) ;; esac
  local missing=()
  for pair in "${wanted[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
  done
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || missing+=(fonts-dejavu-core)
  [ ${#missing[@]} -eq 0 ] && return
  local runner=()
  [ "$(id -u)" -ne 0 ] && runner=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${runner[@]}" apt-get update -q >/dev/null
  "${runner[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# A private apt: its own deb-src list and state, so the system's sources stay as they are.
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State="$cache/apt/state" -o Dir::State::status=/var/lib/dpkg/status \
    -o Dir::Cache="$cache/apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# Unpacks Debian's source package $1 (once) and prints its folder.
source_of() {
  local package=$1
  mkdir -p "$cache/src"
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    if [ ! -f "$cache/apt/updated" ]; then
      mkdir -p "$cache/apt/state/lists/partial" "$cache/apt/cache/archives/partial"
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$cache/apt/sources.list"
      apt_private update >/dev/null
      touch "$cache/apt/updated"
    fi
    (cd "$cache/src" && apt_private source --download-only "$package" >/dev/null &&
      dpkg-source --no-check -x "$(ls -t "$package"_*.dsc | head -n1)" >/dev/null)
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

cmake_flags=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  # emcmake's own test runner fails on Node 20, which would silently get type sizes wrong
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node
)

# cmake_dep SOURCE_DIR FLAGS CMAKE_ARGS...: configure, build and install one CMake project.
cmake_dep() {
  local src=$1 flags=$2
  shift 2
  local build=$cache/build/$(basename "$src")
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" "${cmake_flags[@]}" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -30 "$build.log"; return 1; }
}

# configure_dep SOURCE_DIR FLAGS CONFIGURE_ARGS...: the same for an autoconf project.
configure_dep() {
  local src=$1 flags=$2
  shift 2
  local log=$cache/build/$(basename "$src").log
  # built in its sources: what an earlier build left goes first
  (cd "$src" && { [ ! -f Makefile ] || make distclean >/dev/null 2>&1 || true; } &&
    CFLAGS="$flags" PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
    emconfigure ./configure --prefix="$prefix" "$@" >"$log" 2>&1 &&
    emmake make -j "$jobs" >>"$log" 2>&1 && emmake make install >>"$log" 2>&1) || { tail -30 "$log"; return 1; }
}

dep_zlib() { # its CMake build fails under emscripten; its configure works
  configure_dep "$(source_of zlib)" "$fast_flags" --static
}
dep_libpng() {
  cmake_dep "$(source_of libpng1.6)" "$fast_flags" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix"
}
dep_freetype() { # its own zlib copy clashes with ours
  cmake_dep "$(source_of freetype)" "$small_flags" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
}
dep_sdl2() {
  cmake_dep "$(source_of libsdl2)" "$fast_flags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
dep_sdl2_image() { # PNG only: the game's images are PNG
  cmake_dep "$(source_of libsdl2-image)" "$fast_flags" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
dep_sdl2_ttf() {
  cmake_dep "$(source_of libsdl2-ttf)" "$small_flags" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}
dep_box2d() {
  cmake_dep "$(source_of box2d)" "$fast_flags" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}
dep_sqlite3() { # the amalgamation is made from the full sources (with tclsh), then built alone
  local src
  src=$(source_of sqlite3)
  local build=$cache/build/sqlite3
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" --disable-tcl --disable-readline >"$build.log" 2>&1 &&
    make sqlite3.c sqlite3.h >>"$build.log" 2>&1 &&
    emcc $small_flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o) || { tail -30 "$build.log"; return 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$build/sqlite3.h" "$prefix/include/" && cp "$build/libsqlite3.a" "$prefix/lib/"
}
dep_pugixml() {
  cmake_dep "$(source_of pugixml)" "$small_flags" -DPUGIXML_BUILD_TESTS=OFF
}
dep_nlohmann_json() { # headers only
  local src
  src=$(source_of nlohmann-json3)
  mkdir -p "$prefix/include"
  cp -r "$src/single_include/nlohmann" "$prefix/include/"
}
dep_ogg() { # its CMake build fails under emscripten; its configure works
  configure_dep "$(source_of libogg)" "$fast_flags" --disable-shared
}
dep_vorbis() {
  configure_dep "$(source_of libvorbis)" "$fast_flags" --disable-shared --disable-docs --disable-examples \
    --disable-oggtest --with-ogg="$prefix"
}
dep_flac() { # libsndfile links it with vorbis; only its library is built
  local src
  src=$(source_of flac)
  local log=$cache/build/flac.log
  (cd "$src" && CFLAGS="$small_flags" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emconfigure ./configure \
    --prefix="$prefix" --disable-shared --disable-programs --disable-examples --disable-cpplibs --disable-doxygen-docs \
    --disable-xmms-plugin --disable-oggtest --disable-asm-optimizations --with-ogg="$prefix" >"$log" 2>&1 &&
    emmake make -C src/libFLAC -j "$jobs" install >>"$log" 2>&1 && emmake make -C include install >>"$log" 2>&1) ||
    { tail -30 "$log"; return 1; }
  # the pkg-config file sits at the top of the build
  install -m644 "$src/src/libFLAC/flac.pc" "$prefix/lib/pkgconfig/" 2>/dev/null || true
}
dep_opus() { # the same for opus
  configure_dep "$(source_of opus)" "$small_flags" --disable-shared --disable-doc --disable-extra-programs \
    --disable-asm --disable-rtcd --disable-intrinsics --disable-stack-protector
}
dep_sndfile() {
  cmake_dep "$(source_of libsndfile)" "$fast_flags" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=ON -DINSTALL_PKGCONFIG_MODULE=ON
}
dep_ffmpeg() { # what the game decodes (H.264 in MP4); a page writes no video, so no encoder
  local src
  src=$(source_of ffmpeg)
  local build=$cache/build/ffmpeg
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && emconfigure "$src/configure" --prefix="$prefix" --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib \
    --nm=emnm --target-os=none --arch=x86_32 --enable-cross-compile --disable-asm --disable-inline-asm \
    --disable-x86asm --disable-runtime-cpudetect --disable-pthreads --disable-w32threads --disable-os2threads \
    --disable-network --disable-autodetect --disable-debug --disable-stripping --disable-programs --disable-doc \
    --disable-avdevice --disable-avfilter --disable-postproc --disable-everything --optflags="$fast_flags" \
    --enable-decoder=h264 --enable-parser=h264 --enable-demuxer=mov --enable-protocol=file >"$build.log" 2>&1 &&
    emmake make -j "$jobs" >>"$build.log" 2>&1 && emmake make install >>"$build.log" 2>&1) ||
    { tail -30 "$build.log"; return 1; }
}

# In the order they need one another.
deps=(zlib libpng freetype sdl2 sdl2_image sdl2_ttf box2d sqlite3 pugixml nlohmann_json ogg vorbis flac opus sndfile
  ffmpeg)

# Each is built once; a change to its recipe (or to the common flags) builds it again.
build_deps() {
  mkdir -p "$cache/build" "$prefix"
  local common
  common=$( (declare -f cmake_dep configure_dep; echo "${cmake_flags[*]} $fast_flags $small_flags") | sha1sum)
  for d in "${deps[@]}"; do
    local stamp=$prefix/.built-$d
    local recipe
    recipe=$( (declare -f "dep_$d"; echo "$common") | sha1sum)
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && continue
    echo "Building $d for the web"
    local start=$SECONDS
    "dep_$d"
    echo "$recipe" >"$stamp"
    echo "  $d: $((SECONDS - start)) s"
  done
}

build_game() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=$game_flags -DNDEBUG" \
    -DSKYVALE_WEB_PREFIX="$prefix" -DSKYVALE_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node "${launcher[@]}" >/dev/null
  cmake --build build-web -j "$jobs"
}

# playwright-core, once, into the cache; the tests find it through tools/web/node_modules.
playwright_version=1.66.1
install_playwright() {
  local modules=$cache/node/node_modules
  if [ ! -f "$modules/playwright-core/package.json" ] ||
    ! grep -q "\"version\": \"$playwright_version\"" "$modules/playwright-core/package.json"; then
    mkdir -p "$cache/node"
    npm install --prefix "$cache/node" --no-audit --no-fund --silent "playwright-core@$playwright_version"
  fi
  ln -sfn "$modules" tools/web/node_modules
}

run_tests() {
  install_playwright
  # Node's own fetch is what playwright-core needs.
  NODE_OPTIONS= SKYVALE_WEB_BUILD="$root/build-web" SKYVALE_WEB_SHOTS="${SKYVALE_WEB_SHOTS:-$root/build-web/shots}" \
    node --test --test-reporter=tap tools/web/browser_test.mjs
}

run_bench() {
  install_playwright
  NODE_OPTIONS= node tools/web/bench.mjs "$root/build-web"
}

install_packages
build_deps
build_game
case "$mode" in
  --test) run_tests ;;
  --bench) run_bench ;;
  --serve) NODE_OPTIONS= exec node tools/web/serve.mjs build-web "${PORT:-8080}" ;;
  *) echo "The browser build is in build-web/: bash tools/web.sh --serve plays it on http://127.0.0.1:${PORT:-8080}/" ;;
esac
