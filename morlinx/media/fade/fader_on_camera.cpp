/*
 * Draws a fill over the picture of the camera on its object, once that camera has rendered. The
 * level comes from static state that all instances share: SetFade writes it, draw reads it, and a
 * new world resets it.
 */
#include "morlinx/media/fade/fader_on_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "morlinx/core/scene/objects_extensions.h"
#include "morlinx/media/drawing/colors.h"
#include "morlinx/media/drawing/glx.h"

namespace zun {

void FaderOnCamera::describe(engine::Describe<FaderOnCamera>& type) {
    type.property("fade_value", [] { return fade_value; });
    type.on_new_world([] {
        timer = {};
        fade_direction = 1;
        is_fading = false;
        fade_value = 0;
    });
}
ENGINE_TYPE(FaderOnCamera);

void FaderOnCamera::SetFade(float v) {
    // Zero still counts as fading, though draw adds nothing then.
    is_fading = v >= 0;
    fade_value = v;
}

void FaderOnCamera::Charge(float t, float dir) {
    timer.Charge(t);
    fade_direction = dir;
}

void FaderOnCamera::on_create() {
    instance = *this;
    if (const auto camera = object().get<engine::Camera>()) camera->on_rendered.add(*this, &FaderOnCamera::draw);
}

void FaderOnCamera::draw() const {
    if (!enabled() || !is_fading || fade_value <= 0) return;
    engine::Material& fill = GLX::FillMaterial();
    // A fade_value of 1.5 draws as 1, but stays stored as 1.5.
    fill.set_color(Colors::From(engine::clamp01(fade_value)));
    ObjectsExtensions::SetStandardBlending(fill, 1, 1);
    GLX::DrawScreen(fill);
}

}  // namespace zun
