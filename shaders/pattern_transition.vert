// The pattern transition's vertex stage: the usual sprite pass-through.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projectionMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
