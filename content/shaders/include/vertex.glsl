// What every vertex stage is given.

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec2 a_sway_glow;

uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform float u_time;
uniform float u_wind;
uniform vec2 u_fog_line; // Fog as a line in distance: slope and offset.

uniform vec4 _Color;
uniform vec4 _MainTex_ST; // Tiling, then offset.
uniform vec2 _Scroll;     // Texture widths and heights a second.
uniform float _Frames;    // Pictures side by side in the texture.
uniform float _Frame;

vec3 world_position() {
    return (u_model * vec4(a_position, 1.0)).xyz;
}

// A slow gust that travels across the scene, with a flutter on top.
vec3 swayed(vec3 world) {
    float phase = u_time * 1.3 + world.x * 0.21 + world.z * 0.13;
    float gust = sin(phase) + 0.35 * sin(phase * 2.3 + world.y * 0.9);
    return world + a_sway_glow.x * u_wind * vec3(gust, 0.45 * sin(phase * 1.7 + 1.0), 0.5 * cos(phase * 0.8));
}

vec2 main_uv() {
    vec2 uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw + fract(_Scroll * u_time);
    return vec2((uv.x + _Frame) / _Frames, uv.y);
}

// Not yet clamped, so that it interpolates truly across a large triangle.
float fog_at(vec3 world) {
    return distance(world, u_eye) * u_fog_line.x + u_fog_line.y;
}
