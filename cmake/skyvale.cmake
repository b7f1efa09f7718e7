# skyvale_browser_only(VAR): drops the browser backends (browser_*.cpp) from the list VAR
# unless this is the browser build.
function(skyvale_browser_only var)
  if(NOT EMSCRIPTEN)
    list(FILTER ${var} EXCLUDE REGEX "/browser_[^/]*\\.cpp$")
    set(${var} ${${var}} PARENT_SCOPE)
  endif()
endfunction()

# skyvale_library(NAME [DEPS ...]): a static library of every .cpp in the calling folder.
function(skyvale_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  skyvale_browser_only(sources)
  if(NOT sources)
    # A folder of headers only (or one just begun).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# skyvale_tests(NAME [DEPS ...] [SOURCES ...]): one GoogleTest program of every .cpp in the
# calling folder, plus any SOURCES from elsewhere.
function(skyvale_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${ARG_SOURCES})
  if(NOT sources)
    return() # a suite just begun
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SKYVALE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    SKYVALE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    SKYVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SKYVALE_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# skyvale_bench(NAME SOURCE [DEPS ...]): one Google Benchmark program.
function(skyvale_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE SKYVALE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endfunction()
