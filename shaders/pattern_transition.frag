// Hard-edged pattern wipe: a texel brighter than u_percent is solid black; the others
// draw nothing, so the screen below shows through.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_percent;
void main() {
    float r = (v_fragmentColor * texture2D(u_texture, v_texCoord)).r;
    if (r <= u_percent) {
        discard;
    }
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
