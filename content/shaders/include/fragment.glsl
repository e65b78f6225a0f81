// What every fragment stage is given.

out vec4 o_color;

uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform vec4 u_fog_color; // Alpha is the most that fog ever hides.

float fog_cover(float fog) {
    float t = clamp(fog, 0.0, 1.0);
    return t * (2.0 - t) * u_fog_color.a;
}

void write_color(vec4 color) {
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) discard;
#endif
#ifdef _ALPHAPREMULTIPLY_ON
    color.rgb *= color.a;
#endif
    o_color = color;
}
