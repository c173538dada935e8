// Adds u_color in proportion to the texel's alpha: (v, v, v) brightens towards white.
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform vec3 u_color;

void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    c.rgb = c.rgb + u_color * c.a;
    gl_FragColor = c;
}
