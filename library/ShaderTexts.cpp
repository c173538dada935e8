/*
 * Gives the embedded shader arrays the public names the header declares; no text is copied, each
 * pointer just refers to its array.
 */
#include "library/ShaderTexts.h"

namespace vexelLib {

// Written by the build from shaders/ (tools/EmbedShaders.cmake).
extern const char SHADER_TEXT_add_color_vert[];
extern const char SHADER_TEXT_add_color_frag[];
extern const char SHADER_TEXT_hsv_shader_vert[];
extern const char SHADER_TEXT_hsv_shader_frag[];
extern const char SHADER_TEXT_uv_shader_vert[];
extern const char SHADER_TEXT_uv_shader_frag[];
extern const char SHADER_TEXT_custom_label_vert[];
extern const char SHADER_TEXT_custom_label_frag[];

// A const object at namespace scope is private to its source file by default; the header's extern
// declarations, included above, give these pointers external linkage so that other files can link
// to them.
const char* const SHADER_ADD_COLOR_V = SHADER_TEXT_add_color_vert;
const char* const SHADER_ADD_COLOR_F = SHADER_TEXT_add_color_frag;
const char* const SHADER_HSV_V = SHADER_TEXT_hsv_shader_vert;
const char* const SHADER_HSV_F = SHADER_TEXT_hsv_shader_frag;
const char* const SHADER_UV_V = SHADER_TEXT_uv_shader_vert;
const char* const SHADER_UV_F = SHADER_TEXT_uv_shader_frag;
const char* const SHADER_CUSTOM_LABEL_V = SHADER_TEXT_custom_label_vert;
const char* const SHADER_CUSTOM_LABEL_F = SHADER_TEXT_custom_label_frag;

}  // namespace vexelLib
