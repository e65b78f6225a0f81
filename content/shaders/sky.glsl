// A gradient from the horizon to the zenith, and a glow round the sun. Drawn on the far plane.

VARYING vec3 v_direction;

#ifdef VERTEX
#include "include/vertex.glsl"

uniform mat4 u_clip_to_direction;

void main() {
    v_direction = (u_clip_to_direction * vec4(a_position.xy, 1.0, 1.0)).xyz;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}

#else
#include "include/fragment.glsl"

uniform vec4 u_horizon;
uniform vec4 u_middle;
uniform vec4 u_zenith;
uniform vec4 u_glow;
uniform vec3 u_to_glow;
uniform float u_height;

void main() {
    vec3 direction = normalize(v_direction);
    float up = direction.y / u_height;
    vec3 color = mix(u_horizon.rgb, u_middle.rgb, smoothstep(0.0, 0.45, up));
    color = mix(color, u_zenith.rgb, smoothstep(0.3, 1.0, up));
    float away = 1.0 - dot(direction, u_to_glow);
    color = mix(color, u_glow.rgb, u_glow.a * min(0.012 / (away + 0.01), 1.0));
    o_color = vec4(color, 1.0);
}
#endif
