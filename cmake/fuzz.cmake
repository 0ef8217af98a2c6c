# libFuzzer targets for the scene-file loader and the script parser (tests/fuzz/).
#
# Included from the top CMakeLists.txt before the libraries when CROWDFORGE_FUZZ is ON, so every
# library is built with coverage instrumentation and the address and undefined-behaviour
# sanitizers; only the fuzz targets link libFuzzer's main. Needs clang and its runtime
# (libclang-rt-dev). Use a build folder of its own: tests/fuzz/run.sh build does.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "CROWDFORGE_FUZZ needs clang (libFuzzer): configure with "
    "-DCMAKE_CXX_COMPILER=clang++, got ${CMAKE_CXX_COMPILER_ID}")
endif()
if(CROWDFORGE_SANITIZE)
  message(FATAL_ERROR "CROWDFORGE_FUZZ brings its own sanitizers: leave CROWDFORGE_SANITIZE OFF")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

foreach(name scene_file_fuzz script_fuzz scene_play_fuzz)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.cpp)
  # `app` is defined later by cmake/sources.cmake; link names resolve when the build is generated.
  target_link_libraries(${name} PRIVATE app)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
