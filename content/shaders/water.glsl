// Vertex colours with drifting glints. With the keyword FALLING they are streaks that run along v.

#include "include/shadow.glsl"

VARYING vec4 v_color;
VARYING vec3 v_wave_fog;

#ifdef VERTEX
#include "include/vertex.glsl"

void main() {
    vec3 world = world_position();
    v_color = a_color * _Color;
#ifdef FALLING
    v_wave_fog = vec3(world.x * 2.1, a_uv.y * 7.0 - u_time * 3.2, fog_at(world));
#else
    v_wave_fog = vec3(world.x * 0.75, world.z * 1.1 + u_time * 1.5, fog_at(world));
#endif
    place_in_shadow_map(world, vec3(0.0, 1.0, 0.0));
    gl_Position = u_view_projection * vec4(world, 1.0);
}

#else
#include "include/fragment.glsl"

// A cheap stand-in for a sine.
float wave(float x) {
    float t = abs(fract(x * 0.159) * 2.0 - 1.0);
    return t * t * (6.0 - 4.0 * t) - 1.0;
}

void main() {
    vec2 p = v_wave_fog.xy;
#ifdef FALLING
    float crest = wave(p.x) * wave(p.y + wave(p.x * 0.37) * 4.0);
#else
    float crest = wave(p.x + wave(p.y * 0.43) * 2.2) * wave(p.y + wave(p.x * 0.61) * 1.1);
#endif
    vec3 color = v_color.rgb * (0.97 + 0.04 * crest) * (0.78 + 0.22 * sunlight());
    color = mix(color, vec3(1.0), 0.42 * smoothstep(0.68, 0.8, crest));
    write_color(vec4(mix(color, u_fog_color.rgb, fog_cover(v_wave_fog.z) * 0.7), v_color.a));
}
#endif
