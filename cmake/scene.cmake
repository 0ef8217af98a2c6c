# Embeds app/scene_file/default_scene.json in the binaries as a generated source of the app library.
#
# Included from cmake/sources.cmake after the app library. Run as a script
# (cmake -DINPUT=... -DOUTPUT=... -P cmake/scene.cmake) it writes the generated file; the build
# reruns it whenever the JSON changes.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  # Bytes as 0x.. values, 16 to a line; a byte array keeps any character of the file intact.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from app/scene_file/default_scene.json by cmake/scene.cmake; do not edit.\n"
    "#include <string_view>\n\n"
    "#include \"app/scene_file/scene_file.hpp\"\n\n"
    "namespace app {\n"
    "namespace {\n"
    "const char kDefaultScene[] = {\n    ${bytes}0x00};\n"
    "}  // namespace\n\n"
    "std::string_view DefaultSceneText() {\n"
    "    return {kDefaultScene, sizeof(kDefaultScene) - 1};\n"
    "}\n\n"
    "}  // namespace app\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(CROWDFORGE_SCENE_JSON ${PROJECT_SOURCE_DIR}/app/scene_file/default_scene.json)
set(CROWDFORGE_SCENE_CPP ${PROJECT_BINARY_DIR}/generated/default_scene.cpp)
add_custom_command(
  OUTPUT ${CROWDFORGE_SCENE_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CROWDFORGE_SCENE_JSON} -DOUTPUT=${CROWDFORGE_SCENE_CPP}
          -P ${PROJECT_SOURCE_DIR}/cmake/scene.cmake
  DEPENDS ${CROWDFORGE_SCENE_JSON} ${PROJECT_SOURCE_DIR}/cmake/scene.cmake
  COMMENT "Embedding the default scene"
  VERBATIM)
target_sources(app PRIVATE ${CROWDFORGE_SCENE_CPP})
