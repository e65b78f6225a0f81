/*
 * Draws wireframe shapes out of single world-space lines. Boxes walk a table of twelve edges,
 * while the round shapes build a Frame, three perpendicular vectors scaled to the radius, and step
 * around it. Larger shapes reuse smaller ones: an arrow is a ray with a cone, and cones, cylinders
 * and capsules take their rings from DrawCircle. Every line ends in DrawLine or DrawRay without a
 * material, so the shared line material is used.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/component.h"
#include "morlinx/media/drawing/glx.h"

namespace zun::GLX {
namespace {

/// Corners of a box are numbered by the axes on which they are high.
enum : int { X = 1, Y = 2, Z = 4 };
using Edges = std::array<std::pair<int, int>, 12>;

// clang-format off
constexpr Edges bounds_edges{{
    {X | Y | Z, Y | Z}, {X | Y | Z, X | Y}, {Y | Z, Y}, {X | Y, Y},
    {X | Y | Z, X | Z}, {X | Y, X}, {Y | Z, Z}, {Y, 0},
    {X | Z, Z}, {X | Z, X}, {Z, 0}, {0, X}}};
// Four edges at low Y, four at high Y, then the four uprights that join them.
constexpr Edges cube_edges{{
    {0, X}, {X, X | Z}, {X | Z, Z}, {Z, 0},
    {Y, X | Y}, {X | Y, X | Y | Z}, {X | Y | Z, Y | Z}, {Y | Z, Y},
    {0, Y}, {X, X | Y}, {X | Z, X | Y | Z}, {Z, Y | Z}}};
// clang-format on

void draw_box(const engine::Bounds& box, const engine::Mat4& space, const Edges& edges, Color tint) {
    // Each bit picks the high or low side of its axis: X | Z takes x and z from the maximum and y
    // from the minimum. The transform comes last, so a rotated space turns the whole box.
    const auto corner = [&](int high_on) {
        const auto side = [&](int axis) { return high_on & axis ? box.max() : box.min(); };
        return space.transform_point({side(X).x, side(Y).y, side(Z).z});
    };
    for (const auto& [from, to] : edges) DrawLine(corner(from), corner(to), tint);
}

/// Three vectors of one length at right angles, the first along a given axis.
struct Frame {
    // Members are initialised in this order, and `right` is computed from `forward`, so `forward`
    // has to stay ahead of it.
    Vec3 up, forward, right;

    Frame(Vec3 axis, float size)
        : up(normalized(axis) * size), forward(perpendicular(axis) * size), right(cross(normalized(axis), forward)) {}

    std::array<Vec3, 4> spokes() const { return {right, -right, forward, -forward}; }
};

/// `degrees` along the circle that runs from one vector to another at a right angle to it.
Vec3 swung(Vec3 from, Vec3 towards, float degrees) {
    // Gives `from` at 0 degrees and `towards` at 90. The path is a circle only if both have the
    // same length, as the vectors of a Frame do.
    return from * std::cos(engine::radians(degrees)) + towards * std::sin(engine::radians(degrees));
}

void draw_quarter_arc(Vec3 centre, Vec3 from, Vec3 to, Color tint) {
    constexpr int segments = 25;
    // Each of the 25 steps covers 3.6 degrees, and the last lands on `to`.
    const auto point = [&](int i) { return centre + swung(from, to, 90.0f * i / segments); };
    for (int i = 1; i <= segments; ++i) DrawLine(point(i - 1), point(i), tint);
}

}  // namespace

void DrawPoint(Vec3 position, Color color, float scale) {
    for (const Vec3 axis : {Vec3::up, Vec3::right, Vec3::forward})
        DrawRay(position + axis * (scale / 2), -axis * scale, color);
}

void DrawBounds(const engine::Bounds& bounds, Color color) { draw_box(bounds, {}, bounds_edges, color); }

void DrawLocalCube(const engine::Object& transform, Vec3 size, Color color, Vec3 center) {
    DrawLocalCube(transform.local_to_world(), size, color, center);
}

void DrawLocalCube(const engine::Mat4& space, Vec3 size, Color color, Vec3 center) {
    draw_box({center, size}, space, cube_edges, color);
}

void DrawCircle(Vec3 position, Vec3 up, Color color, float radius) {
    // Frame normalizes the axis, so the length of `up` does not affect the ring.
    const Frame frame(up == Vec3::zero ? Vec3::up : up, radius);
    if (color == Color::clear) color = Color::white;
    Vec3 previous = position + frame.right;
    // Starts at 0, where the line has no length, and includes 360 to close the ring with 90
    // visible segments.
    for (int degrees = 0; degrees <= 360; degrees += 4) {
        const Vec3 next = position + swung(frame.right, frame.forward, degrees);
        DrawLine(previous, next, color);
        previous = next;
    }
}

void DrawCylinder(Vec3 start, Vec3 end, Color color, float radius) {
    const Frame frame(end - start, radius);
    DrawCircle(start, frame.up, color, radius);
    DrawCircle(end, -frame.up, color, radius);
    DrawCircle((start + end) / 2, frame.up, color, radius);
    for (const Vec3 spoke : frame.spokes()) DrawLine(start + spoke, end + spoke, color);
    for (const Vec3 centre : {start, end}) {
        for (const Vec3 spoke : {frame.right, frame.forward}) DrawLine(centre - spoke, centre + spoke, color);
    }
}

void DrawCone(Vec3 position, Vec3 direction, Color color, float angle) {
    // At a right angle the side would never meet the base.
    const float radius = length(direction) * std::tan(engine::radians(engine::clamp(angle, 0, 89.9f)));
    // The radius is the length times the tangent of the angle: at 45 degrees the base is as wide
    // in radius as the cone is long.
    const Frame base(direction, radius);
    for (const Vec3 spoke : {base.forward, -base.forward, base.right, -base.right})
        DrawRay(position, direction + spoke, color);
    // Halfway along, the radius is halved as well, so both rings touch the sides.
    for (const float share : {1.0f, 0.5f}) DrawCircle(position + direction * share, direction, color, radius * share);
}

void DrawArrow(Vec3 position, Vec3 direction, Color color) {
    DrawRay(position, direction, color);
    // The tip sits at the arrow's end and the cone opens backwards over the last third of the
    // shaft.
    DrawCone(position + direction, -direction * 0.333f, color, 15);
}

void DrawCapsule(Vec3 start, Vec3 end, Color color, float radius) {
    // Equal ends leave no axis to follow, so the world's up stands in.
    const Frame frame(start == end ? Vec3::up : end - start, radius);
    const Vec3 middle = (start + end) / 2;
    // Pulls the cap centres in by the radius so that the tips fall on `start` and `end`: 10 apart
    // with radius 2 puts them 3 from the middle. When the ends are closer than two radii, the
    // clamp gives 0 and the shape becomes a sphere.
    const Vec3 to_cap = normalized(end - start) * std::max(0.0f, distance(start, end) / 2 - radius);
    const Vec3 low = middle - to_cap, high = middle + to_cap;

    DrawCircle(low, frame.up, color, radius);
    DrawCircle(high, -frame.up, color, radius);
    for (const Vec3 spoke : frame.spokes()) DrawLine(low + spoke, high + spoke, color);
    // Four quarter arcs at each end form two crossing half circles, bulging away from the middle.
    for (const Vec3 spoke : frame.spokes()) {
        draw_quarter_arc(low, spoke, -frame.up, color);
        draw_quarter_arc(high, spoke, frame.up, color);
    }
}

}  // namespace zun::GLX
