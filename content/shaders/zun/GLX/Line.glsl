// Unlit vertex colours. GLX gives "_Color" the same colour, so multiplying by it would darken every line.

VARYING vec4 v_color;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(world_position(), 1.0);
}

#else
#include "include/fragment.glsl"

void main() {
    o_color = v_color;
}
#endif
