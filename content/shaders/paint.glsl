// The 2D painter's triangles.

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}

#else
#include "include/fragment.glsl"

// A veil that lies over the picture already, laid over this too as it would have been: clear for none.
uniform vec4 u_veil;

void main() {
#ifdef TEXTURED
    vec4 color = v_color * texture(_MainTex, v_uv);
#else
    vec4 color = v_color;
#endif
    write_color(vec4(mix(color.rgb, u_veil.rgb, u_veil.a), color.a));
}
#endif
