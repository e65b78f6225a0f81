#pragma once

namespace engine {
class Renderer;
}

/// Both change the renderer's own copy of its material, never a shared one.
namespace nubo::RendererExtension {

void SetAlpha(engine::Renderer& renderer, float alpha);
/// Makes an opaque material a transparent one, with this alpha.
void FadeOpaqueRenderer(engine::Renderer& r, float alphaValue);

}  // namespace nubo::RendererExtension
