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

void main() {
#ifdef TEXTURED
    write_color(v_color * texture(_MainTex, v_uv));
#else
    write_color(v_color);
#endif
}
#endif
