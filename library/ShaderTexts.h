#pragma once

namespace vexelLib {

// The vertex and fragment texts of the four programs the shell registers by name:
// "add_color", "hsv_shader", "uv_shader" and "custom_label". They are the files of
// shaders/, embedded at build time. Constant for the whole run; any thread may read them.
extern const char* const SHADER_ADD_COLOR_V;
extern const char* const SHADER_ADD_COLOR_F;
extern const char* const SHADER_HSV_V;
extern const char* const SHADER_HSV_F;
extern const char* const SHADER_UV_V;
extern const char* const SHADER_UV_F;
extern const char* const SHADER_CUSTOM_LABEL_V;
extern const char* const SHADER_CUSTOM_LABEL_F;

}  // namespace vexelLib
