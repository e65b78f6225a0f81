// Fills a target with "_Texture" times "_Color". Its positions are already in clip space.

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    v_uv = a_uv;
    v_color = _Color;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}

#else
#include "include/fragment.glsl"

uniform sampler2D _Texture;

void main() {
    o_color = texture(_Texture, v_uv) * v_color;
}
#endif
