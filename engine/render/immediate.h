#pragma once

#include <span>

#include "engine/base/event.h"
#include "engine/render/material.h"

/// Lines and fills drawn at once, from a camera's `on_rendered` or `Camera::on_any_rendered`.
namespace engine::immediate {

enum class Primitive { lines, triangles, quads };

enum class Space {
    world,        ///< As the rendering camera sees it.
    unit_square,  ///< (0, 0) bottom left to (1, 1) top right, over everything.
};

struct Vertex {
    Vec3 position;
    Color color = Color::white;
};

struct Batch {
    Primitive primitive = Primitive::lines;
    std::span<const Vertex> vertices;
    Space space = Space::world;
};

/// Both sides of a fill show. It draws nothing when no camera is rendering, or when nobody will see the picture.
void draw(const Batch& batch, const Material& material);

/// Raised for every `draw`, seen or not.
Event<const Batch&, const Material&>& on_draw();

}  // namespace engine::immediate
