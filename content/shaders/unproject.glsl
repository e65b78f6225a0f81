// Fills the target with what a camera sees on a plane: the unit square in x and y, which _MVP takes to clip space.

VARYING vec4 v_seen_at;

#ifdef VERTEX
#include "include/vertex.glsl"

uniform mat4 _MVP;

void main() {
    v_seen_at = _MVP * vec4(a_uv - 0.5, 0.0, 1.0);
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}

#else
#include "include/fragment.glsl"

uniform sampler2D _camera_texture;

void main() {
    o_color = vec4(texture(_camera_texture, v_seen_at.xy / v_seen_at.w * 0.5 + 0.5).rgb, 1.0);
}
#endif
