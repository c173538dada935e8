// Label text in its own colours (mode 0), in grey (1) or recoloured by an HSV preset (2),
// with an optional soft horizontal mask around a centre line.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec4 v_position;

uniform int u_mode;
uniform vec4 u_hsv;  // hue shift (turns), saturation factor, value factor, darkening
uniform int u_enableSoftMask;
uniform vec3 u_softMaskParams;  // centre x, fade start, fade end

vec3 rgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float chroma = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * chroma + e)), chroma / (q.x + e), q.x);
}

vec3 hsvToRgb(vec3 c) {
    vec4 k = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + k.xyz) * 6.0 - k.www);
    return c.z * mix(k.xxx, clamp(p - k.xxx, 0.0, 1.0), c.y);
}

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (u_mode == 1) {
        float luminance = 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b;
        color.rgb = vec3(luminance);
    } else if (u_mode == 2) {
        vec3 hsv = rgbToHsv(color.rgb);
        hsv.x = hsv.x + u_hsv.x;
        hsv.x = hsv.x - floor(hsv.x);
        hsv.y = hsv.y * u_hsv.y;
        hsv.z = hsv.z * u_hsv.z;
        vec3 rgb = hsvToRgb(hsv);
        color.rgb = rgb - (vec3(1.0) - rgb) * u_hsv.w;
    }
    if (u_enableSoftMask > 0) {
        float x0 = u_softMaskParams.x;
        float d0 = u_softMaskParams.y;
        float d1 = u_softMaskParams.z;
        float a = 1.0 - clamp((abs(v_position.x - x0) - d0) / (d1 - d0), 0.0, 1.0);
        color = color * a;
    }
    gl_FragColor = v_fragmentColor * color;
}
