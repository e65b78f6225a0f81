// Blurs a picture along its edges and never across them, which hides their steps.

VARYING vec2 v_uv;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}

#else
#include "include/fragment.glsl"

uniform vec2 u_texel;
// Laid over the picture as it is smoothed, as the overlay would lay it after: clear for none.
uniform vec4 u_veil;

float brightness(vec4 color) {
    return dot(color.rgb, vec3(0.35, 0.5, 0.15));
}

// Of the four pixels that meet at one of this pixel's corners.
float corner(float x, float y) {
    return brightness(textureLod(_MainTex, v_uv + vec2(x, y) * u_texel, 0.0));
}

void main() {
    float rising = corner(0.5, 0.5) - corner(-0.5, -0.5);
    float falling = corner(0.5, -0.5) - corner(-0.5, 0.5);
    vec2 along = vec2(falling - rising, falling + rising);
    // The flatter an edge, the longer its steps and the farther the blur reaches. Faint ones are left alone.
    float longer = max(abs(along.x), abs(along.y)), shorter = min(abs(along.x), abs(along.y));
    vec2 reach = along * min(0.42 / (shorter + 0.012), 1.35 / (longer + 0.012)) * u_texel;
    vec4 smoothed = 0.5 * (textureLod(_MainTex, v_uv + reach, 0.0) + textureLod(_MainTex, v_uv - reach, 0.0));
    o_color = mix(smoothed, vec4(u_veil.rgb, 1.0), u_veil.a);
}
#endif
