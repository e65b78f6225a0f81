/*
 * Collects indexed triangles, moving each vertex to the screen as it is added, with the transform
 * the object had when the Quads was made. Drawing hands everything over in one call.
 */
#include "engine/ui/quads.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Quads::add_vertex(Vec2 position, Vec2 uv, Rgba8 color) {
    vertices_.push_back({to_screen_.transform_point({position.x, position.y, 0}).xy(), uv, color});
}

void Quads::add(Rect rect, Rect uv, Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    const Rgba8 bytes = to_rgba8(color);
    for (Vec2 corner : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        add_vertex(rect.min() + rect.size() * corner, uv.min() + uv.size() * corner, bytes);
    }
    // Both triangles share the diagonal from corner 0 to corner 2.
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) triangles_.push_back(first + corner);
}

void Quads::add_triangle(Rect rect, const std::array<Vec2, 3>& corners, Color color) {
    for (Vec2 corner : corners) {
        triangles_.push_back(static_cast<std::uint32_t>(vertices_.size()));
        add_vertex(rect.min() + rect.size() * corner, corner, to_rgba8(color));
    }
}

float Quads::magnification(float canvas_scale) const {
    const float shown = std::max(length(to_screen_.columns[0]), length(to_screen_.columns[1])) / canvas_scale;
    // Doubling the logarithm before rounding gives half steps: 1.5 has a log2 of 0.585, which
    // rounds to 0.5 and returns 1.414.
    return std::exp2(std::round(2 * std::log2(clamp(shown, 0.5f, 4))) / 2);
}

void Quads::draw(Painter& painter) const {
    if (!triangles_.empty()) painter.draw(vertices_, triangles_, texture);
}

Rect fitted(Vec2 shape, Rect area) {
    // A shape without extent would divide by zero, so it gets the whole area.
    if (shape.x <= 0 || shape.y <= 0) return area;
    const Vec2 size = shape * std::min(area.width / shape.x, area.height / shape.y);
    return Rect::from_min_max(area.center() - size / 2, area.center() + size / 2);
}

}  // namespace engine::ui
