// Offsets the texture coordinate by u_uv and wraps it, so the image scrolls endlessly.
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform vec2 u_uv;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, fract(v_texCoord + u_uv));
}
