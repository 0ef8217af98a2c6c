# Every library takes the .cpp files of its folders, so adding a file needs no edit here.

# Engine layer: one folder per module under platform/, bottom-up (platform/README.md); each
# module's detail/ holds its internals. The GL backend in platform/render/gl/ is built by
# cmake/window.cmake and cmake/web.cmake, as is the OpenAL device in platform/audio/openal/;
# the page's vibration in platform/haptics/web/ by cmake/web.cmake.
set(CROWDFORGE_PLATFORM_MODULES input audio haptics core tween physics animation render particles interface)
set(PLATFORM_SOURCES)
foreach(module ${CROWDFORGE_PLATFORM_MODULES})
  file(GLOB module_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${module}/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/${module}/detail/*.cpp)
  list(APPEND PLATFORM_SOURCES ${module_sources})
endforeach()
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform PUBLIC glm::glm box2d::box2d nlohmann_json::nlohmann_json)

# The game's own code.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/economic/*.cpp
  ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/tutorials/*.cpp
  ${PROJECT_SOURCE_DIR}/utils/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC platform)

# Scene file, scene assembly, the runs, the autoplay and the measuring set-ups: shared by both executables and the
# tests. The mains are the executables' own; the window runner (app/run/window/) needs the GL
# backend, so cmake/window.cmake builds it into app_window.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/scene_file/*.cpp
  ${PROJECT_SOURCE_DIR}/app/assembly/*.cpp ${PROJECT_SOURCE_DIR}/app/run/*.cpp
  ${PROJECT_SOURCE_DIR}/tools/autoplay/*.cpp ${PROJECT_SOURCE_DIR}/tools/bench_setup/*.cpp
  ${PROJECT_SOURCE_DIR}/tools/icons/mesh_painter.cpp)
list(REMOVE_ITEM APP_SOURCES ${PROJECT_SOURCE_DIR}/app/run/sim_main.cpp)
add_library(app STATIC ${APP_SOURCES})
target_link_libraries(app PUBLIC game CLI11::CLI11)
include(cmake/embed.cmake)

# The browser build stops here: the page's program, and no tests, benchmarks or window.
if(EMSCRIPTEN)
  include(cmake/web.cmake)
  return()
endif()

add_executable(crowdforge-sim ${PROJECT_SOURCE_DIR}/app/run/sim_main.cpp)
target_link_libraries(crowdforge-sim PRIVATE app)

if(CROWDFORGE_WINDOW)
  include(cmake/window.cmake)
endif()

enable_testing()
# The include order of the whole tree, bottom-up: a folder includes only its own layer and the
# ones before it; the mains, tests/ and bench/ stand above them all (scripts/check_layers.sh).
set(CROWDFORGE_LAYERS)
foreach(module ${CROWDFORGE_PLATFORM_MODULES})
  list(APPEND CROWDFORGE_LAYERS platform/${module})
endforeach()
list(APPEND CROWDFORGE_LAYERS utils economic game ui tutorials app/scene_file app/assembly app/run
  tools web)
add_test(NAME Layers.Includes
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh ${CROWDFORGE_LAYERS})
# The layout tables of README.md and docs/CONTRIBUTING.md against the folders.
add_test(NAME Docs.LayoutTables
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layout_docs.sh ${CROWDFORGE_LAYERS})
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/window/|/tests/fuzz/")
add_executable(crowdforge_tests ${TEST_SOURCES})
target_link_libraries(crowdforge_tests PRIVATE app GTest::gtest GTest::gtest_main)
target_include_directories(crowdforge_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# A few faults only the program's main shows (a closed standard input): run the program.
add_dependencies(crowdforge_tests crowdforge-sim)
target_compile_definitions(crowdforge_tests PRIVATE CROWDFORGE_SIM="$<TARGET_FILE:crowdforge-sim>"
  CROWDFORGE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
  CROWDFORGE_LAYER_CHECK="${PROJECT_SOURCE_DIR}/scripts/check_layers.sh")
# The soak is an entry of its own: how many levels it plays depends on the build.
gtest_discover_tests(crowdforge_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "-Soak.*"
  PROPERTIES ENVIRONMENT "CROWDFORGE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
# The balance table (tools/autoplay/balance_table.py) on runs of the program that stop short.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Tools.BalanceTableShortRuns
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/tools/autoplay/balance_table_test.py
      $<TARGET_FILE:crowdforge-sim> ${PROJECT_SOURCE_DIR}/tools/autoplay/balance_table.py)
else()
  message(STATUS "No python3: the balance table's test is left out")
endif()
set(soak_levels "${CROWDFORGE_SOAK_LEVELS}")
if("${soak_levels}" STREQUAL "")
  if(CROWDFORGE_SANITIZE)
    set(soak_levels 200)
  else()
    set(soak_levels 5)
  endif()
endif()
add_test(NAME Soak.CountsStayBoundedFromLevelToLevel
  COMMAND crowdforge_tests --gtest_filter=Soak.CountsStayBoundedFromLevelToLevel)
# The longest test by far: started first under ctest -j, with room for slow machines.
set_tests_properties(Soak.CountsStayBoundedFromLevelToLevel PROPERTIES
  ENVIRONMENT "CROWDFORGE_SOAK_LEVELS=${soak_levels}" COST 10000 TIMEOUT 5400)

if(CROWDFORGE_BENCH AND NOT CROWDFORGE_SANITIZE)
  find_package(benchmark REQUIRED)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(src ${BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE app benchmark::benchmark benchmark::benchmark_main)
  endforeach()
  # The long soak plays the soak test's own run.
  target_sources(soak_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/soak_run.cpp)
  target_include_directories(soak_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # ./bench prints the benchmarks' figures through it as one table.
  add_executable(bench_table ${PROJECT_SOURCE_DIR}/bench/tools/bench_table.cpp)
  target_link_libraries(bench_table PRIVATE nlohmann_json::nlohmann_json)
endif()
