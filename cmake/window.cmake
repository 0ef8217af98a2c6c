# The window backend (GLFW + OpenGL ES 3.0) and the executables that need a display.

find_package(glfw3 REQUIRED)
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
find_library(EGL_LIBRARY EGL REQUIRED)
# Debian's libstb-dev ships the stb implementations as a library.
find_library(STB_LIBRARY stb REQUIRED)

crowdforge_embed(EMBEDDED_FONT_SOURCE
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf kDejaVuSansBold)

# The shared GL backend and the GLFW window; the browser's canvas (gl/web/) is cmake/web.cmake's.
file(GLOB PLATFORM_GL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/render/gl/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/render/gl/window/*.cpp)
add_library(platform_gl STATIC ${PLATFORM_GL_SOURCES} ${EMBEDDED_FONT_SOURCE})
target_link_libraries(platform_gl PUBLIC platform glfw ${GLESV2_LIBRARY} ${EGL_LIBRARY}
  PRIVATE ${STB_LIBRARY})

# The sound device (OpenAL Soft).
find_package(OpenAL REQUIRED)
file(GLOB PLATFORM_OPENAL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/audio/openal/*.cpp)
add_library(platform_openal STATIC ${PLATFORM_OPENAL_SOURCES})
target_include_directories(platform_openal PRIVATE ${OPENAL_INCLUDE_DIR})
target_link_libraries(platform_openal PUBLIC platform PRIVATE ${OPENAL_LIBRARY})

# The drawn game the window and the page share (app/run/view/), and the window runner:
# app/run/window/ but the main.
file(GLOB APP_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/run/view/*.cpp
  ${PROJECT_SOURCE_DIR}/app/run/window/*.cpp)
list(REMOVE_ITEM APP_WINDOW_SOURCES ${PROJECT_SOURCE_DIR}/app/run/window/window_main.cpp)
add_library(app_window STATIC ${APP_WINDOW_SOURCES})
target_link_libraries(app_window PUBLIC app platform_gl platform_openal)

add_executable(crowdforge ${PROJECT_SOURCE_DIR}/app/run/window/window_main.cpp)
target_link_libraries(crowdforge PRIVATE app_window)

# Tests that open a real window: run under Xvfb by the wrapper when no display is set.
file(GLOB WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/window/*.cpp)
find_package(GTest REQUIRED)
add_executable(crowdforge_window_tests ${WINDOW_TEST_SOURCES})
target_link_libraries(crowdforge_window_tests PRIVATE app_window GTest::gtest GTest::gtest_main
  ${STB_LIBRARY})
target_include_directories(crowdforge_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# The sound recording runs the game as a program: the device reads its config once a process.
add_dependencies(crowdforge_window_tests crowdforge)
target_compile_definitions(crowdforge_window_tests PRIVATE
  CROWDFORGE_WINDOW_BIN="$<TARGET_FILE:crowdforge>"
  CROWDFORGE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
# A sanitizer build runs them with the graphics driver's allocations left out of the leak check.
set(window_test_runner ${PROJECT_SOURCE_DIR}/tests/window/run_with_xvfb.sh)
if(CROWDFORGE_SANITIZE)
  set(window_test_runner ${PROJECT_SOURCE_DIR}/tests/window/with_sanitizers.sh)
endif()
add_test(NAME crowdforge_window_tests
  COMMAND ${window_test_runner}
    $<TARGET_FILE:crowdforge_window_tests> --gtest_output=xml:${CMAKE_BINARY_DIR}/window_tests.xml)
set_tests_properties(crowdforge_window_tests PROPERTIES
  ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ALSOFT_DRIVERS=null;CROWDFORGE_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots"
  TIMEOUT 120)
