#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

struct Vertex2D {
    Vec2 position;  ///< Pixels from the bottom left.
    Vec2 uv;        ///< (0, 0) is the texture's bottom left.
    Rgba8 color{255, 255, 255, 255};

    bool operator==(const Vertex2D&) const = default;
};

/// Draws flat triangles over the picture, in the order given, from either side. Neighbours that share a texture and a
/// blend cost one draw.
class Painter {
public:
    using Vertices = std::span<const Vertex2D>;
    using Indices = std::span<const std::uint32_t>;

    /// One draw, as it was asked for.
    struct Stroke {
        std::vector<Vertex2D> vertices;
        std::vector<std::uint32_t> triangles;
        std::shared_ptr<Texture> texture;
        std::uint64_t texture_revision = 0;
        Blend blend = Blend::alpha;
        int stencil_step = 0;   ///< 0 to paint, and 1 or -1 to enter or leave the shape as a mask.
        std::size_t masks = 0;  ///< That it lies within.
        Rect clip;

        bool operator==(const Stroke&) const = default;
        /// The pixels that it may touch.
        Rect reach() const;
    };

    /// A flat colour that a quad of one stroke lays over the whole picture, as a dialog dims what lies behind it.
    struct Veil {
        std::size_t stroke = 0;  ///< Its place among the strokes.
        std::size_t first = 0;   ///< Of the quad's six indices in the stroke's triangles.
        Color color;

        bool operator==(const Veil&) const = default;
    };
    /// The first veil among the strokes painted over a picture of this size, if there is one.
    static std::optional<Veil> veil_of(std::span<const Stroke> strokes, Vec2 size);

    /// What a painter does with its strokes besides painting them.
    struct Options {
        std::vector<Stroke>* listed = nullptr;  ///< Where they are added.
        bool paints = true;                     ///< False only lists them.
        std::optional<Rect> within;             ///< Where alone they are painted.
        /// A veil that lies over the picture already, from where it was drawn: its quad is left out, and what is
        /// painted before it is painted as it would look under it.
        std::optional<Veil> veiled;
    };

    /// Paints on whatever is being drawn into.
    explicit Painter(Vec2 size);
    Painter(Vec2 size, Options options);
    Painter(const Painter&) = delete;

    /// In pixels.
    Vec2 size() const { return size_; }

    /// Vertex colour times texture; no texture is white.
    void draw(Vertices vertices, Indices triangles, const std::shared_ptr<Texture>& texture = {},
              Blend blend = Blend::alpha);
    /// Four vertices a quad, in order round it.
    void draw_quads(Vertices vertices, const std::shared_ptr<Texture>& texture = {}, Blend blend = Blend::alpha);
    void draw_rect(Rect rect, Color color, const std::shared_ptr<Texture>& texture = {}, Rect uv = {0, 0, 1, 1});

    /// Until the matching pop, only what lies in `rect` is drawn. Clips nest, and cost nothing.
    void push_clip(Rect rect);
    void pop_clip();
    /// Until the matching pop, only what lies where this shape is at least half opaque is drawn. Masks nest.
    void push_mask(Vertices vertices, Indices triangles, const std::shared_ptr<Texture>& texture = {});
    void pop_mask();

    /// Draws what has been gathered. Call it before changing a texture that has just been drawn with.
    void flush();

private:
    struct Shape {
        std::vector<Vertex2D> vertices;
        std::vector<std::uint32_t> triangles;
        std::shared_ptr<Texture> texture;
    };

    void switch_to(const std::shared_ptr<Texture>& texture, Blend blend);
    void submit(const Shape& shape, Blend blend, int stencil_step);
    /// Of its triangles those from `first` on, `count` indices or all, under the veil given.
    void draw_stroke(const Stroke& stroke, Color under = Color::clear, std::size_t first = 0,
                     std::size_t count = std::size_t(-1)) const;

    Vec2 size_;
    Shape batch_;
    Blend blend_ = Blend::alpha;
    std::vector<Rect> clips_;
    std::vector<Shape> masks_;
    Options options_;
    std::size_t submitted_ = 0;
};

/// Raised after the cameras whenever the screen is really drawn: each frame in a window, and otherwise only for a
/// screenshot. A handler must therefore change nothing that the program depends on.
Event<Painter&>& on_paint_overlay();

}  // namespace engine
