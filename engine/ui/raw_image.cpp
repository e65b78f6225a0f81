#include "engine/ui/raw_image.h"

#include "engine/scene/describe.h"
#include "engine/ui/quads.h"

namespace engine::ui {

void RawImage::paint(const Brush& brush) const {
    Quads quads(object());
    quads.texture = texture;
    const Rect rect = texture && keep_aspect ? fitted(texture->size(), area()) : area();
    quads.add(rect, uv, color.with_alpha(color.a * brush.alpha));
    quads.draw(brush.painter);
}

void RawImage::describe(Describe<RawImage>& type) {
    type.extends<Graphic>();
    type.field("texture", &RawImage::texture);
    type.field("uv", &RawImage::uv);
    type.field("keep_aspect", &RawImage::keep_aspect);
}
ENGINE_TYPE(RawImage);

}  // namespace engine::ui
