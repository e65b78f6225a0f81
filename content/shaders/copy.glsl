// Copies a texture as it is.

VARYING vec2 v_uv;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}

#else
#include "include/fragment.glsl"

void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif
