#pragma once

// The texts of the pattern transition's program, for OpenGL ES 2 in the engine's dialect
// (the projection matrix and the texture sampler are the engine's built-ins): the vertex
// stage, the hard-edged fragment (uniform "u_percent") and the soft-edged fragment
// ("u_percent" and "u_stlength"). They are the files shaders/pattern_transition.vert,
// pattern_transition.frag and pattern_transition_alpha.frag, embedded at build time.
// Constant for the whole run; any thread may read them.
extern const char* const SHADER_PATTERN_TRANSITION_V;
extern const char* const SHADER_PATTERN_TRANSITION_F;
extern const char* const SHADER_PATTERN_TRANSITION_ALPHA_F;
