/*
 * Gathers triangles into a batch for as long as texture and blend stay the same, then submits the
 * batch as one numbered stroke that is painted, listed, or both. A stroke takes the clip and mask
 * depth in force when it is submitted, so changes to either flush the batch first. The last batch
 * also needs a `flush` to be submitted. A veil is found in a list of strokes and matched by stroke
 * number, so that list must come from the same sequence of drawing.
 */
#include "engine/render/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gpu/draw.h"

namespace engine {

Painter::Painter(Vec2 size) : Painter(size, Options{}) {}

// The whole area is the first clip and is never popped, so `clips_.back()` is always there.
Painter::Painter(Vec2 size, Options options) : size_(size), clips_{{0, 0, size.x, size.y}}, options_(options) {}

// Measures all vertices, used by a triangle or not, so the result may be too large but not too
// small. Vertices from (10, 10) to (20, 20) reach from 9 to 21, within the clip.
Rect Painter::Stroke::reach() const {
    if (vertices.empty()) return {};
    Vec2 low = vertices.front().position, high = low;
    for (const Vertex2D& vertex : vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    // A pixel to spare, for rounding.
    return Rect::from_min_max(low - Vec2{1, 1}, high + Vec2{1, 1}).intersection(clip);
}

// Finds the first quad that lays one even colour over the whole screen, and returns its stroke,
// the place of its first index and its colour.
std::optional<Painter::Veil> Painter::veil_of(std::span<const Stroke> strokes, Vec2 size) {
    const Rect screen{0, 0, size.x, size.y};
    // A quad as `draw_quads` lays it, round a rectangle that holds the screen, in one colour.
    const auto veils = [&](const Stroke& stroke, std::size_t at) {
        const std::span<const std::uint32_t> corners = std::span(stroke.triangles).subspan(at, 6);
        const std::uint32_t v = corners[0];
        // The range check comes first, because the corners are read through a bare pointer below.
        if (v + 3 >= stroke.vertices.size() || corners[1] != v + 1 || corners[2] != v + 2 || corners[3] != v ||
            corners[4] != v + 2 || corners[5] != v + 3)
            return false;
        const Vertex2D* quad = &stroke.vertices[v];
        const auto same_color = [&](int corner) { return quad[corner].color == quad[0].color; };
        // The first and the third are opposite corners, either way round.
        const Vec2 a = quad[0].position, b = quad[2].position, one{a.x, b.y}, other{b.x, a.y};
        const bool upright = (quad[1].position == one && quad[3].position == other) ||
                             (quad[1].position == other && quad[3].position == one);
        return upright && same_color(1) && same_color(2) && same_color(3) && std::min(a.x, b.x) <= 0 &&
               std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= size.x && std::max(a.y, b.y) >= size.y;
    };
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& stroke = strokes[i];
        // A texture, mask or narrower clip could leave the cover uneven or partial, and a stroke
        // with a stencil step writes no colour.
        if (stroke.texture || stroke.blend != Blend::alpha || stroke.stencil_step != 0 || stroke.masks != 0 ||
            stroke.clip.intersection(screen) != screen)
            continue;
        // Steps by one triangle, not two, since a batch may mix loose triangles with quads: after
        // a single triangle the quad starts at 3.
        for (std::size_t at = 0; at + 6 <= stroke.triangles.size(); at += 3) {
            if (veils(stroke, at)) return Veil{i, at, to_color(stroke.vertices[stroke.triangles[at]].color)};
        }
    }
    return std::nullopt;
}

// The flush has to come before the change, as the waiting triangles belong to the old texture and
// blend. Textures A, B, A make three strokes, which keeps the drawing order.
void Painter::switch_to(const std::shared_ptr<Texture>& texture, Blend blend) {
    if (texture == batch_.texture && blend == blend_) return;
    flush();
    batch_.texture = texture;
    blend_ = blend;
}

void Painter::draw(Vertices vertices, Indices triangles, const std::shared_ptr<Texture>& texture, Blend blend) {
    switch_to(texture, blend);
    // Read after `switch_to`, which may empty the batch. With 4 vertices waiting, index 2 becomes
    // 6.
    const auto first = static_cast<std::uint32_t>(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : triangles) batch_.triangles.push_back(first + index);
}

// Corners go round each quad, and fewer than four left over are ignored. `veil_of` looks for this
// exact index pattern, so the two must change together.
void Painter::draw_quads(Vertices vertices, const std::shared_ptr<Texture>& texture, Blend blend) {
    static constexpr std::uint32_t halves[] = {0, 1, 2, 0, 2, 3};
    for (; vertices.size() >= 4; vertices = vertices.subspan(4)) draw(vertices.first(4), halves, texture, blend);
}

void Painter::draw_rect(Rect rect, Color color, const std::shared_ptr<Texture>& texture, Rect uv) {
    const auto corner = [&](Vec2 at) {
        return Vertex2D{rect.min() + rect.size() * at, uv.min() + uv.size() * at, to_rgba8(color)};
    };
    const Vertex2D corners[] = {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    draw_quads(corners, texture);
}

void Painter::push_clip(Rect rect) {
    flush();
    // Intersecting means that a nested clip can only narrow the one around it.
    clips_.push_back(clips_.back().intersection(rect));
}

void Painter::pop_clip() {
    flush();
    if (clips_.size() > 1) clips_.pop_back();
}

void Painter::push_mask(Vertices vertices, Indices triangles, const std::shared_ptr<Texture>& texture) {
    flush();
    Shape shape{{vertices.begin(), vertices.end()}, {triangles.begin(), triangles.end()}, texture};
    // Submitted before it joins the list, so it tests for the outer depth. The first mask raises 0
    // to 1, and what follows tests for 1. A raised pixel fails the test, so overlapping triangles
    // count once.
    submit(shape, Blend::cutout, 1);
    masks_.push_back(std::move(shape));
}

void Painter::pop_mask() {
    if (masks_.empty()) return;
    flush();
    // Still in the list while it is submitted, so it tests for its own depth and lowers it by one.
    // The clip should match the one at the push, or the same pixels are not lowered.
    submit(masks_.back(), Blend::cutout, -1);
    masks_.pop_back();
}

void Painter::flush() {
    submit(batch_, blend_, 0);
    batch_.vertices.clear();
    batch_.triangles.clear();
}

void Painter::submit(const Shape& shape, Blend blend, int stencil_step) {
    if (shape.triangles.empty()) return;
    Stroke stroke{shape.vertices, shape.triangles, shape.texture, shape.texture ? shape.texture->revision() : 0,
                  blend,          stencil_step,    masks_.size(), clips_.back()};
    // Counted even when nothing is painted or the stroke lies outside `within`, so numbers agree
    // between a listing run and a painting run.
    const std::size_t index = submitted_++;
    if (options_.paints && (!options_.within || stroke.reach().overlaps(*options_.within))) {
        const std::optional<Veil>& veil = options_.veiled;
        // A veil laid over what is added, over what it lies on, takes its own share of each.
        const Color under = !veil                             ? Color::clear
                            : stroke.blend == Blend::additive ? Color::black.with_alpha(veil->color.a)
                                                              : veil->color;
        if (!veil || index > veil->stroke) {
            draw_stroke(stroke);
        } else if (index < veil->stroke) {
            draw_stroke(stroke, under);
        } else {
            // The veil's own quad is left out. With `first` 12 of 24 indices, 0 to 11 are drawn
            // veiled, 12 to 17 skipped, and 18 to 23 drawn plain.
            draw_stroke(stroke, under, 0, veil->first);
            draw_stroke(stroke, Color::clear, veil->first + 6);
        }
    }
    if (options_.listed) options_.listed->push_back(std::move(stroke));
}

void Painter::draw_stroke(const Stroke& stroke, Color under, std::size_t first, std::size_t count) const {
    // Reached when the veil's quad opens or ends its stroke and one part is empty.
    if (first >= stroke.triangles.size() || count == 0) return;
    const Vec2 size = size_;
    const std::optional<Rect>& within = options_.within;
    static const std::shared_ptr<Shader> shader = Shader::find("paint");
    Material material(shader);
    material.set_blend(stroke.blend);
    material.set_main_texture(stroke.texture);
    material.set_matrix("u_view_projection", Mat4::orthographic(0, size.x, 0, size.y, -1, 1));
    material.set_color("u_veil", under);

    std::vector<gpu::Vertex> vertices;
    vertices.reserve(stroke.vertices.size());
    for (const auto& [position, uv, color] : stroke.vertices) {
        vertices.push_back({.position = {position.x, position.y, 0}, .color = color, .uv = uv});
    }
    const auto restrict_area = [&] {
        const auto pixel = [](float x) { return static_cast<int>(std::lround(x)); };
        const Rect clip = within ? stroke.clip.intersection(*within) : stroke.clip;
        const Vec2 low = clip.min(), high = clip.max();
        glEnable(GL_SCISSOR_TEST);
        // Rounding edges rather than widths lets neighbours meet: 0 to 10.4 and 10.4 to 20 become
        // 0 to 10 and 10 to 20. OpenGL rejects a negative size, hence the floor of zero.
        glScissor(pixel(low.x), pixel(low.y), std::max(pixel(high.x) - pixel(low.x), 0),
                  std::max(pixel(high.y) - pixel(low.y), 0));
        if (stroke.masks == 0 && stroke.stencil_step == 0) return;
        // The stencil counts the masks that a pixel lies in.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, static_cast<int>(stroke.masks), 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, stroke.stencil_step > 0 ? GL_INCR : stroke.stencil_step < 0 ? GL_DECR : GL_KEEP);
        // A mask only changes the count and must leave the picture alone.
        if (stroke.stencil_step != 0) glColorMask(false, false, false, false);
    };
    // All vertices go along even for a part of the stroke, because the indices refer to the full
    // list.
    gpu::draw({.material = material, .two_sided = true, .ignores_depth = true, .before = restrict_area}, vertices,
              std::span(stroke.triangles).subspan(first, std::min(count, stroke.triangles.size() - first)));
}

Event<Painter&>& on_paint_overlay() {
    // Built on the first call and shared by all callers.
    static Event<Painter&> event;
    return event;
}

}  // namespace engine
