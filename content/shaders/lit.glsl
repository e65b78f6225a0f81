// The surface of nearly everything: vertex colours under the sun, the sky and the fog.
//
// Sun and sky are worked out at the vertices. That suits rounded low-poly shapes, and leaves the
// software rasteriser little more to do for a pixel than to look up its shadow.

#include "include/shadow.glsl"

VARYING vec4 v_shade; // The colour in shadow, and alpha.
VARYING vec4 v_sun;   // What the sun adds, and fog.
#if defined(TEXTURED) || defined(LAMPS)
VARYING vec3 v_albedo;
VARYING vec2 v_uv;
uniform vec4 _EmissionColor;
#define ALBEDO_PER_PIXEL
#endif
#ifdef LAMPS
VARYING vec3 v_world;
VARYING vec3 v_normal;
#endif

#ifdef VERTEX
#include "include/vertex.glsl"

#ifndef ALBEDO_PER_PIXEL
uniform vec4 _EmissionColor;
#endif
uniform float _Shine;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_rim_color;

void main() {
    vec3 world = world_position();
    vec3 normal = normalize(u_normal_matrix * a_normal);
    vec3 to_eye = normalize(u_eye - world);
    vec4 albedo = a_color * _Color;

    float edge = 1.0 - abs(dot(normal, to_eye));
    vec3 shade = mix(u_ambient_ground, u_ambient_sky, normal.y * 0.5 + 0.5);
    shade += u_rim_color * edge * edge * edge * (1.0 - abs(normal.y));
    // The light wraps a little past the terminator, as it does on a painted toy.
    vec3 sun = u_sun_color * clamp((dot(normal, u_to_sun) + 0.15) / 1.05, 0.0, 1.0);
    vec3 gleam = u_sun_color * _Shine * pow(max(dot(normal, normalize(u_to_sun + to_eye)), 0.0), 14.0);

    float glow = a_sway_glow.y;
    shade = mix(shade, vec3(max(glow, 1.0)), min(glow, 1.0));
    sun *= 1.0 - min(glow, 1.0);

#ifdef ALBEDO_PER_PIXEL
    v_albedo = albedo.rgb;
    v_uv = main_uv();
    sun += gleam;
#else
    shade = shade * albedo.rgb + _EmissionColor.rgb;
    sun = sun * albedo.rgb + gleam;
#endif
#ifdef LAMPS
    v_world = world;
    v_normal = normal;
#endif
    v_shade = vec4(shade, albedo.a);
    v_sun = vec4(sun, fog_at(world) * (1.0 - 0.6 * min(glow, 1.0)));
    place_in_shadow_map(world, normal);
    gl_Position = u_view_projection * vec4(swayed(world), 1.0);
}

#else
#include "include/fragment.glsl"

#ifdef LAMPS
uniform vec4 u_lamp_place[LAMPS]; // Position, and one over the range.
uniform vec4 u_lamp_cone[LAMPS];  // Direction, and the cosine of half the cone.
uniform vec4 u_lamp_color[LAMPS];

vec3 lamplight() {
    vec3 normal = normalize(v_normal);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 to_lamp = u_lamp_place[i].xyz - v_world;
        float reach = clamp(1.0 - length(to_lamp) * u_lamp_place[i].w, 0.0, 1.0);
        to_lamp = normalize(to_lamp);
        float edge = u_lamp_cone[i].w;
        float cone = smoothstep(edge, mix(edge, 1.0, 0.3), -dot(to_lamp, u_lamp_cone[i].xyz));
        sum += u_lamp_color[i].rgb * max(dot(normal, to_lamp), 0.0) * reach * (2.0 - reach) * cone;
    }
    return sum;
}
#endif

void main() {
    vec4 color = vec4(v_shade.rgb + v_sun.rgb * sunlight(), v_shade.a);
#ifdef LAMPS
    color.rgb += lamplight();
#endif
#ifdef ALBEDO_PER_PIXEL
    vec3 albedo = v_albedo;
#ifdef TEXTURED
    vec4 texel = texture(_MainTex, v_uv);
#ifdef DECAL
    albedo = mix(albedo, texel.rgb, texel.a);
#else
    albedo *= texel.rgb;
    color.a *= texel.a;
#endif
#endif
    color.rgb = color.rgb * albedo + _EmissionColor.rgb;
#endif
    write_color(vec4(mix(color.rgb, u_fog_color.rgb, fog_cover(v_sun.a)), color.a));
}
#endif
