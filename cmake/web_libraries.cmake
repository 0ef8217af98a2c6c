# The libraries of the browser build (emcmake): Box2D built for it by web/box2d.sh, and the
# header-only ones from the system's Debian packages.
#
# The system's include folder cannot be searched as a whole (its C library headers would shadow
# emscripten's), so each library's own folder is linked into one folder of the build.

set(CROWDFORGE_WEB_BOX2D "" CACHE PATH "Box2D installed for the browser (web/box2d.sh)")
if(NOT EXISTS "${CROWDFORGE_WEB_BOX2D}/lib/cmake/box2d")
  message(FATAL_ERROR "CROWDFORGE_WEB_BOX2D must name a Box2D built by web/box2d.sh, got "
    "'${CROWDFORGE_WEB_BOX2D}'")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${CROWDFORGE_WEB_BOX2D})
find_package(box2d REQUIRED)

set(web_include ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_include})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()

foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${web_include})
endforeach()

# The flag parser and the JSON reader report bad input by exceptions, caught to say what is wrong.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
# Its libc++ has coroutines under std::experimental only (platform/core/coroutine.hpp), and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Its clang 14 takes a routine that starts its own next run for a function calling itself.
add_compile_options(-Wno-infinite-recursion)
