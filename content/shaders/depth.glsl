// Draws a caster into the shadow map.

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    gl_Position = u_view_projection * vec4(world_position(), 1.0);
}

#else
void main() {}
#endif
