// Soft-edged pattern wipe: black whose alpha falls from 1 to 0 as u_percent rises from
// r x u_stlength to 2 x r x u_stlength. Black is the same premultiplied or not.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_percent;
uniform float u_stlength;
void main() {
    float r = (v_fragmentColor * texture2D(u_texture, v_texCoord)).r;
    // Floors keep the divisions finite: the darkest texels clear as soon as u_percent
    // leaves 0, and a zero edge length gives a hard edge.
    r = max(r, 1.0 / 1024.0);
    float s = max(u_stlength, 1.0 / 1024.0);
    float a = 1.0 - ((u_percent / r) - s) * (1.0 / s);
    gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(a, 0.0, 1.0));
}
