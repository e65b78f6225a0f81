// The material's own colour, all over.

VARYING vec4 v_color;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_color = _Color;
    gl_Position = u_view_projection * vec4(world_position(), 1.0);
}

#else
#include "include/fragment.glsl"

void main() {
    o_color = v_color;
}
#endif
