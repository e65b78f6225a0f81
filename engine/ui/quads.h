#pragma once

#include <array>

#include "engine/render/painter.h"
#include "engine/scene/object.h"

namespace engine::ui {

/// Triangles of one texture, given relative to an object and kept in pixels of the screen.
class Quads {
public:
    std::shared_ptr<Texture> texture;

    explicit Quads(const Object& object) : to_screen_(object.local_to_world()) {}

    void add(Rect rect, Rect uv, Color color);
    /// The corners are fractions of `rect`, and of the texture.
    void add_triangle(Rect rect, const std::array<Vec2, 3>& corners, Color color);

    /// The power of the root of 2 nearest to how much larger than its canvas the object is shown. In such steps, a
    /// popup that springs open is drawn from a few pictures, and not from a new one in each frame.
    float magnification(float canvas_scale) const;

    void draw(Painter& painter) const;
    void push_as_mask(Painter& painter) const { painter.push_mask(vertices_, triangles_, texture); }

private:
    void add_vertex(Vec2 position, Vec2 uv, Rgba8 color);

    Mat4 to_screen_;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> triangles_;
};

/// The largest rectangle of this shape in the middle of `area`.
Rect fitted(Vec2 shape, Rect area);

}  // namespace engine::ui
