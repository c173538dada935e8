/*
 * Points the public shader names at the text arrays embedded by the build. The header's extern
 * declarations are needed here: without them these const pointers would have internal linkage and
 * other files could not link to them.
 */
#include "library/PatternTransitionShader.h"

namespace vexelLib {
// Written by the build from shaders/ (tools/EmbedShaders.cmake).
extern const char SHADER_TEXT_pattern_transition_vert[];
extern const char SHADER_TEXT_pattern_transition_frag[];
extern const char SHADER_TEXT_pattern_transition_alpha_frag[];
}  // namespace vexelLib

const char* const SHADER_PATTERN_TRANSITION_V = vexelLib::SHADER_TEXT_pattern_transition_vert;
const char* const SHADER_PATTERN_TRANSITION_F = vexelLib::SHADER_TEXT_pattern_transition_frag;
const char* const SHADER_PATTERN_TRANSITION_ALPHA_F =
    vexelLib::SHADER_TEXT_pattern_transition_alpha_frag;
