// The sun's shadow. The vertex stage calls place_in_shadow_map, the fragment stage sunlight.

#ifdef SHADOWED
VARYING vec3 v_shadow;
uniform vec3 u_shadow_settings; // A texel in the map, a texel in the world, and strength.
#endif

#ifdef VERTEX
uniform mat4 u_shadow_matrix;

void place_in_shadow_map(vec3 world, vec3 normal) {
#ifdef SHADOWED
    v_shadow = (u_shadow_matrix * vec4(world + normal * u_shadow_settings.y * 1.6, 1.0)).xyz;
#endif
}
#else
uniform highp sampler2DShadow u_shadow_map;

// Four filtered taps on a turned square. Shadows fade out towards the rim of the map.
float sunlight() {
#ifdef SHADOWED
    vec3 d = vec3(0.95, 0.4, 0.0) * u_shadow_settings.x;
    vec3 e = vec3(-d.y, d.x, 0.0);
    float lit = texture(u_shadow_map, v_shadow + d) + texture(u_shadow_map, v_shadow - d) +
                texture(u_shadow_map, v_shadow + e) + texture(u_shadow_map, v_shadow - e);
    vec3 rim = abs(v_shadow - 0.5);
    float inside = clamp((0.5 - max(rim.x, max(rim.y, rim.z))) * 16.0, 0.0, 1.0);
    return 1.0 - (1.0 - lit * 0.25) * inside * u_shadow_settings.z;
#else
    return 1.0;
#endif
}
#endif
