# cmake -DSHADER_DIR=<shaders folder> -DOUT=<file.cpp> -P EmbedShaders.cmake
# Writes a C++ source holding every <name>.vert and <name>.frag of the folder as the
# constant array vexelLib::SHADER_TEXT_<name>_<vert|frag>, so the game carries the very
# texts that the shader compile test checks. The output is replaced only when it changes.
file(GLOB texts ${SHADER_DIR}/*.vert ${SHADER_DIR}/*.frag)
list(SORT texts)
set(content "// Generated from shaders/ by tools/EmbedShaders.cmake: edit the shader files instead.\n")
string(APPEND content "namespace vexelLib {\n")
foreach(path ${texts})
  get_filename_component(stem ${path} NAME_WE)
  get_filename_component(ext ${path} LAST_EXT)
  string(SUBSTRING ${ext} 1 -1 ext)
  file(READ ${path} text)
  string(FIND "${text}" ")GLSL\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the raw-string delimiter )GLSL\"")
  endif()
  string(APPEND content "extern const char SHADER_TEXT_${stem}_${ext}[];\n")
  string(APPEND content "const char SHADER_TEXT_${stem}_${ext}[] = R\"GLSL(${text})GLSL\";\n")
endforeach()
string(APPEND content "}  // namespace vexelLib\n")
file(WRITE ${OUT}.tmp "${content}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
