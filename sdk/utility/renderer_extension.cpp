#include "sdk/utility/renderer_extension.h"

#include "engine/render/renderer.h"

namespace nubo::RendererExtension {

void SetAlpha(engine::Renderer& renderer, float alpha) {
    engine::Material& material = *renderer.material();
    material.set_color(material.color().with_alpha(alpha));
}

void FadeOpaqueRenderer(engine::Renderer& r, float alphaValue) {
    constexpr float fade_mode = 2;
    r.material()->set_float("_Mode", fade_mode);
    r.material()->set_blend(engine::Blend::alpha);
    r.material()->keywords.set("_ALPHABLEND_ON", true);
    SetAlpha(r, alphaValue);
}

}  // namespace nubo::RendererExtension
