// Shifts the hue by u_hsv.x (a fraction of a turn) and scales saturation and value by
// u_hsv.y and u_hsv.z; (0, 1, 1) gives the input colour times its alpha.
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform vec3 u_hsv;

vec3 rgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float chroma = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    float hue = abs(q.z + (q.w - q.y) / (6.0 * chroma + e));
    float saturation = chroma / (q.x + e);
    // Greys and black have no hue of their own; keep them stable.
    if (chroma < 0.001) hue = 1.0;
    if (q.x < 0.001) saturation = 1.0;
    return vec3(hue, saturation, q.x);
}

// Reads the hue modulo 1, so the shifted hue needs no wrap of its own.
vec3 hsvToRgb(vec3 c) {
    vec4 k = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + k.xyz) * 6.0 - k.www);
    return c.z * mix(k.xxx, clamp(p - k.xxx, 0.0, 1.0), c.y);
}

void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    vec3 hsv = rgbToHsv(c.rgb);
    hsv.x = hsv.x + u_hsv.x;
    hsv.y = hsv.y * u_hsv.y;
    hsv.z = hsv.z * u_hsv.z;
    c.rgb = hsvToRgb(hsv) * c.a;
    gl_FragColor = c;
}
