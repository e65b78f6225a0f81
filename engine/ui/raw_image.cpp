/*
 * Draws one quad with the texture, either shrinking the quad to the texture's shape or cropping
 * the texture to the area's shape.
 */
#include "engine/ui/raw_image.h"

#include "engine/scene/describe.h"
#include "engine/ui/quads.h"

namespace engine::ui {
namespace {

/// The middle of `uv` that has the wanted shape.
Rect cropped(Rect uv, Vec2 texture_size, Vec2 shape) {
    // Compares shapes in pixels, since uv fractions hide the texture's own proportions. For a
    // square area, a whole texture of 400 by 200 keeps 200 by 200 pixels, so u runs from 0.25 to
    // 0.75.
    const Vec2 pixels = fitted(shape, Rect::from_min_max({}, uv.size() * texture_size)).size();
    const Vec2 kept{pixels.x / texture_size.x, pixels.y / texture_size.y};
    return Rect::from_min_max(uv.center() - kept / 2, uv.center() + kept / 2);
}

}  // namespace

void RawImage::paint(const Brush& brush) const {
    Quads quads(object());
    quads.texture = texture;
    const Rect rect = texture && keep_aspect ? fitted(texture->size(), area()) : area();
    quads.add(rect, texture && cover ? cropped(uv, texture->size(), area().size()) : uv,
              color.with_alpha(color.a * brush.alpha));
    quads.draw(brush.painter);
}

void RawImage::describe(Describe<RawImage>& type) {
    type.extends<Graphic>();
    type.field("texture", &RawImage::texture);
    type.field("uv", &RawImage::uv);
    type.field("keep_aspect", &RawImage::keep_aspect);
    type.field("cover", &RawImage::cover);
}
ENGINE_TYPE(RawImage);

}  // namespace engine::ui
