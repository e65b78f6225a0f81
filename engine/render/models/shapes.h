#pragma once

#include <span>
#include <vector>

#include "engine/render/models/surface.h"

/// The parametric shapes, white, with normals and UVs. docs/models.md says where each lies.
namespace engine::models {

/// `steps` 1 is a smoothly shaded chamfer; more make the edges truly round.
Surface box(Vec3 size, float round, int steps);
Surface sphere(Vec3 radii, int sides, bool half);
Surface capsule(float radius, float height, int sides);
Surface cylinder(float radius, float top_radius, float height, float round, int sides);
Surface torus(float radius, float tube_radius, float arc, int sides, int tube_sides);
/// Turns a profile of (radius, y) about the y axis. A point given twice is a crease.
Surface lathe(std::span<const Vec2> profile, int sides);
/// `radii` are spread evenly along the path. `flatten` squeezes the section's height.
Surface tube(std::span<const Vec3> path, std::span<const float> radii, int sides, bool caps, float flatten);
/// The outline may run either way round, and must not cross itself.
Surface extrusion(std::vector<Vec2> outline, float depth, float round);
Surface rock(Vec3 radii, float roughness, int detail, int seed);

struct LeafShape {
    float length = 1, width = 1;
    float droop = 40;      ///< Degrees by which the tip hangs.
    float fold = 20;       ///< Degrees by which each half falls away from the rib.
    float widest = 0.45f;  ///< Where along it that is.
    float notch = 0;
    int steps = 4;
};
Surface leaf(const LeafShape& shape);
/// Its width runs along `side`, or level and square to the path when that is zero.
Surface ribbon(std::span<const Vec3> path, std::span<const float> widths, int cells_across, Vec3 side);
Surface disc(Vec2 radii, int sides, int rings, float roughness, int seed);
Surface plane(Vec2 size, int columns, int rows, float focus);

/// The outline runs anticlockwise, and so do the triangles, which are given as indices into it.
std::vector<std::array<std::uint32_t, 3>> cut_into_triangles(std::span<const Vec2> outline);
std::vector<Vec2> star_outline(int points, float outer, float inner);
std::vector<Vec2> gear_outline(int teeth, float outer, float inner);
/// A curve through the points, with `steps` pieces between each two.
std::vector<Vec3> smoothed(std::span<const Vec3> points, int steps, bool closed = false);

/// The value at `t`, 0..1, of stops that are spread evenly.
template <class T>
T blend_of(std::span<const T> stops, float t) {
    const float place = clamp01(t) * static_cast<float>(stops.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return index + 1 < stops.size() ? lerp(stops[index], stops[index + 1], place - float(index)) : stops.back();
}

}  // namespace engine::models
