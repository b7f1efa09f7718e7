# The libraries of the browser build, from the prefix tools/web.sh builds them into
# (SKYVALE_WEB_PREFIX), under the names the desktop build finds them by.
if(NOT SKYVALE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build is made by tools/web.sh (it sets SKYVALE_WEB_PREFIX)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${SKYVALE_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${SKYVALE_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${SKYVALE_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Exceptions are off in emscripten unless asked for; the game and its libraries use them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang has coroutines only through std::experimental (see host/core/standard_library.hpp).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A sequence hands over to the next by a tail call (symmetric transfer): wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those: the tail calls the optimiser makes on its own lose arguments passed by value
# (clang 14 pops the caller's frame, copy and all, before the callee reads the copy).
add_compile_options(-fno-optimize-sibling-calls)

find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)

# web_alias(NAME LIBRARIES...): an imported target NAME standing for the static libraries.
function(web_alias name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
# Static SDL builds export only their -static targets.
web_alias(SDL2::SDL2 SDL2::SDL2-static)
web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
# OpenAL is emscripten's own, on Web Audio.
web_alias(OpenAL::OpenAL -lopenal)
# A browser has no ALSA to route the messages of.
add_library(PkgConfig::ALSA INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SKYVALE_WEB_PREFIX}/include)

# pkg-config's static flags: libsndfile's codecs and FFmpeg's libraries link one another.
foreach(modules "SNDFILE;sndfile" "VORBISFILE;vorbisfile" "FFMPEG;libavformat;libavcodec;libswscale;libswresample;libavutil")
  list(POP_FRONT modules prefix)
  pkg_check_modules(${prefix}_WEB REQUIRED ${modules})
  add_library(PkgConfig::${prefix} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${prefix} INTERFACE ${${prefix}_WEB_STATIC_INCLUDE_DIRS})
  target_link_libraries(PkgConfig::${prefix} INTERFACE ${${prefix}_WEB_STATIC_LDFLAGS})
endforeach()
