# Embeds binary files into the build as C++ byte arrays, so executables need no files beside them.
#
# Included: defines crowdforge_embed(<out_var> <input file> <symbol>), which sets <out_var> to a
# generated .cpp defining
#   extern const unsigned char <symbol>[];  extern const std::size_t <symbol>Size;
# in namespace engine::embedded. The .cpp is regenerated whenever the input changes. Then embeds
# the default scene (app/scene_file/default_scene.json) in the app library as kDefaultScene.
#
# Run as a script (cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P embed.cmake): writes that .cpp.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${INPUT}")
    message(FATAL_ERROR "embed: input file '${INPUT}' does not exist")
  endif()
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  if(size EQUAL 0)
    message(FATAL_ERROR "embed: input file '${INPUT}' is empty")
  endif()
  # 32 bytes a line, then every byte as 0xNN.
  string(REGEX REPLACE "(................................................................)" "\\1\n"
    hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT} by cmake/embed.cmake; do not edit.\n"
    "#include <cstddef>\n\n"
    "namespace engine::embedded {\n\n"
    "extern const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
    "extern const std::size_t ${SYMBOL}Size = ${size};\n\n"
    "}  // namespace engine::embedded\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(CROWDFORGE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(crowdforge_embed out_var input symbol)
  if(NOT EXISTS "${input}")
    message(FATAL_ERROR "crowdforge_embed: '${input}' does not exist")
  endif()
  set(output ${CMAKE_BINARY_DIR}/generated/embedded_${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
      -P ${CROWDFORGE_EMBED_SCRIPT}
    DEPENDS ${input} ${CROWDFORGE_EMBED_SCRIPT}
    COMMENT "Embedding ${input}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()

crowdforge_embed(CROWDFORGE_SCENE_SOURCE
  ${PROJECT_SOURCE_DIR}/app/scene_file/default_scene.json kDefaultScene)
target_sources(app PRIVATE ${CROWDFORGE_SCENE_SOURCE})
