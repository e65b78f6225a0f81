/*
 * Draws a moving chart into a texture, one column per camera render while the component is active.
 * on_start makes the texture to fit the image's area and subscribes to the renders; draw_column
 * then paints at x, blanks the column after it and steps on, going back to 0 at the right edge.
 */
#include "morlinx/media/drawing/graph_plot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/describe.h"

void Graph_Plot::describe(engine::Describe<Graph_Plot>& type) {
    type.field("fg", &Graph_Plot::fg);
    type.field("bg", &Graph_Plot::bg);
    type.field("value", &Graph_Plot::value);
    type.field("min", &Graph_Plot::min);
    type.field("max", &Graph_Plot::max);
}
ENGINE_TYPE(Graph_Plot);

void Graph_Plot::set_alpha(float alpha) {
    if (const auto image = object().get<engine::ui::RawImage>()) image->set_alpha(alpha);
}

void Graph_Plot::on_start() {
    raw_image = object().get<engine::ui::RawImage>();
    const engine::Vec2 size = raw_image->area().size();
    // At least one pixel each way, since draw_column takes x modulo the width.
    texture = std::make_shared<engine::Texture>(engine::TextureSpec{.width = std::max(static_cast<int>(size.x), 1),
                                                                    .height = std::max(static_cast<int>(size.y), 1),
                                                                    .format = engine::PixelFormat::rgb8});
    raw_image->texture = texture;
    x = 0;
    if (min == max) engine::log_error("min == max");

    engine::Camera::on_any_rendered().add(*this, [this](engine::Camera&) {
        if (active_and_enabled()) draw_column();
    });
}

void Graph_Plot::draw_column() {
    constexpr int ticks = 10;
    const int height = texture->height();
    value = engine::clamp(value, min, max);
    // With min -1, max 1, value 0.5 and height 200 this is floor(0.75 * 200) = 150, so rows 0 to
    // 149 get fg.
    const float bar = std::floor(engine::inverse_lerp(min, max, value) * static_cast<float>(height));

    for (int y = 0; y < height; ++y) {
        texture->set_pixel(x, y, static_cast<float>(y) < bar ? fg : bg);
        texture->set_pixel(x + 1, y, bg);
    }
    for (int tick = 0; tick < ticks; ++tick) {
        const int y = tick * height / ticks;
        // Inverting the colour keeps a tick visible on the bar and on the background alike.
        texture->set_pixel(x, y, engine::Color::white - texture->pixel(x, y));
    }
    x = (x + 1) % texture->width();
}
