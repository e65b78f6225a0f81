// Colour x vertex colour x texture. Keywords: FOG, and BLOB, which rounds a quad into a soft dot.

VARYING vec4 v_color;
VARYING vec3 v_uv_fog;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    vec3 world = world_position();
    v_color = a_color * _Color;
    v_uv_fog = vec3(main_uv(), fog_at(world));
    gl_Position = u_view_projection * vec4(swayed(world), 1.0);
}

#else
#include "include/fragment.glsl"

uniform float _Hardness; // Of a blob's edge: 0 is a haze, 1 a disc.

void main() {
    vec4 color = v_color;
#ifdef TEXTURED
    color *= texture(_MainTex, v_uv_fog.xy);
#endif
#ifdef BLOB
    float inside = clamp((1.0 - length(v_uv_fog.xy * 2.0 - 1.0)) / (1.02 - _Hardness), 0.0, 1.0);
    color.a *= inside * inside * (3.0 - 2.0 * inside);
#endif
#ifdef FOG
    color.rgb = mix(color.rgb, u_fog_color.rgb, fog_cover(v_uv_fog.z));
#endif
    write_color(color);
}
#endif
