/*
 * Builds the quads of a picture or a plain rectangle: stretched, tiled, cut into nine slices, or
 * partly filled. Image::shape chooses the rectangle and the way of filling it, then picks a
 * texture sharp enough for the final size in pixels; paint only adds the tint and draws. The
 * helpers work in local units and append to the same Quads.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/quads.h"

namespace engine::ui {
namespace {

constexpr Rect whole{0, 0, 1, 1};

/// Borders shrink together in an area too small for them, so that round corners stay round.
float border_scale(Vec4 border, Rect area, float wanted) {
    // The border holds left, bottom, right and top. Two sides of 20 in an area 30 wide bring a
    // wanted scale of 1 down to 0.75, and that one scale then serves both axes.
    const Vec2 borders{border.x + border.z, border.y + border.w};
    for (int axis : {0, 1}) {
        if (borders[axis] > 0) wanted = std::min(wanted, area.size()[axis] / borders[axis]);
    }
    return wanted;
}

void add_slices(Quads& quads, Rect area, const Sprite& sprite, float scale, Color color) {
    const Vec2 low{sprite.border.x, sprite.border.y}, high{sprite.border.z, sprite.border.w};
    const Vec2 to_uv{1 / sprite.size().x, 1 / sprite.size().y};
    // Four cuts along each axis bound three strips, and uvs holds the same cuts in the texture:
    // with a border of 10 on a sprite 100 wide they are 0, 0.1, 0.9 and 1. Corners keep their
    // proportions while the middle strips stretch.
    const Vec2 cuts[] = {area.min(), area.min() + low * scale, area.max() - high * scale, area.max()};
    const Vec2 uvs[] = {Vec2::zero, low * to_uv, Vec2::one - high * to_uv, Vec2::one};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            quads.add(Rect::from_min_max({cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}),
                      Rect::from_min_max({uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}), color);
        }
    }
}

void add_tiles(Quads& quads, Rect area, Vec2 tile, Color color) {
    // Tiles below one unit draw nothing: a size of 0 would never advance the loops, and tiny ones
    // would make a flood of quads.
    if (tile.x < 1 || tile.y < 1) return;
    for (float y = 0; y < area.height; y += tile.y) {
        for (float x = 0; x < area.width; x += tile.x) {
            // The last tile is cut, not squeezed: a width of 25 with tiles of 10 ends in one 5
            // wide that shows half the texture.
            const Vec2 size{std::min(tile.x, area.width - x), std::min(tile.y, area.height - y)};
            quads.add({area.x + x, area.y + y, size.x, size.y}, {0, 0, size.x / tile.x, size.y / tile.y}, color);
        }
    }
}

/// A fan of eighths, since each of those ends on one side of the square.
void add_sector(Quads& quads, Rect area, float turns, float direction, Color color) {
    const auto on_edge = [direction](float turn) {
        // Turn 0 points straight up. Dividing by the longer component pushes the ray out to the
        // square's edge, so an eighth of a turn lands exactly on the corner (1, 1) when the
        // direction is 1.
        const Vec2 ray{direction * std::sin(2 * pi * turn), std::cos(2 * pi * turn)};
        return (Vec2::one + ray / std::max(std::abs(ray.x), std::abs(ray.y))) / 2;
    };
    constexpr float eighth = 0.125f;
    for (float from = 0; from < turns; from += eighth) {
        // An amount of 0.3 gives triangles from 0 to 0.125, to 0.25 and to 0.3.
        quads.add_triangle(area, {Vec2::one / 2, on_edge(from), on_edge(std::min(from + eighth, turns))}, color);
    }
}

void add_fill(Quads& quads, Rect area, Image::Fill fill, float amount, Color color) {
    Rect part;
    switch (fill) {
    case Image::Fill::clockwise: return add_sector(quads, area, amount, 1, color);
    case Image::Fill::anticlockwise: return add_sector(quads, area, amount, -1, color);
    // The part is a share of the area and of the texture alike, so filling uncovers the picture
    // without squeezing it. Leftwards at 0.25 shows the quarter from 0.75 to 1 in both.
    case Image::Fill::rightwards: part = {0, 0, amount, 1}; break;
    case Image::Fill::leftwards: part = {1 - amount, 0, amount, 1}; break;
    case Image::Fill::upwards: part = {0, 0, 1, amount}; break;
    case Image::Fill::downwards: part = {0, 1 - amount, 1, amount}; break;
    }
    quads.add(Rect::from_min_max(area.min() + area.size() * part.min(), area.min() + area.size() * part.max()), part,
              color);
}

}  // namespace

Quads Image::shape(const Brush& brush, Color tint) const {
    const Sprite* shown = override_sprite ? override_sprite.get() : sprite.get();
    const Rect rect = shown && keep_aspect ? fitted(shown->size(), area()) : area();
    Quads quads(object());
    if (rect.width <= 0 || rect.height <= 0) return quads;

    float scale = shown ? std::max(rect.width / shown->size().x, rect.height / shown->size().y) : 1;
    // This mode works without a sprite too. The two after it need one, and otherwise a plain quad
    // is drawn.
    if (mode == Mode::filled) {
        add_fill(quads, rect, fill, clamp01(fill_amount), tint);
    } else if (shown && mode == Mode::tiled) {
        scale = sprite_scale;
        add_tiles(quads, rect, shown->size() * scale, tint);
    } else if (shown && mode == Mode::sliced && shown->border != Vec4{}) {
        scale = border_scale(shown->border, rect, sprite_scale);
        add_slices(quads, rect, *shown, scale, tint);
    } else {
        quads.add(rect, whole, tint);
    }
    const float magnification = std::max(1.0f, quads.magnification(brush.canvas_scale));
    // The scale is turned into pixels: a sprite of 64 units drawn 128 wide has scale 2, and with
    // 1.5 pixels to a unit the texture is asked for at 3. Magnification can only raise that.
    if (shown) quads.texture = shown->texture(scale * brush.canvas_scale * magnification);
    return quads;
}

void Image::paint(const Brush& brush) const {
    shape(brush, color.with_alpha(color.a * brush.alpha)).draw(brush.painter);
}

void Image::describe(Describe<Image>& type) {
    type.extends<Graphic>();
    // An override_sprite set by code wins over this one in shape, and is not registered as data.
    type.field("sprite", &Image::sprite);
    type.field("mode", &Image::mode);
    type.field("fill", &Image::fill);
    type.field("fill_amount", &Image::fill_amount);
    type.field("keep_aspect", &Image::keep_aspect);
    type.field("sprite_scale", &Image::sprite_scale);
}
ENGINE_TYPE(Image);

}  // namespace engine::ui
