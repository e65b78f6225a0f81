#pragma once

#include <memory>
#include <string_view>

#include "engine/render/renderer.h"

/// The materials of an object's first renderer. Changes go to the renderer's own copies, and an object without a
/// renderer is passed over.
namespace zun::GameObjectExtensions {

/// As those of ObjectsExtensions.
void SetStandardBlending(engine::Object& object, int src, int dst, bool recursively);
void SetStandardMode(engine::Object& object, int mode, bool recursively);
/// Alpha blending or none, for the whole tree.
void SetStandardTransparecy(engine::Object& object, bool transp);

/// Puts it in every slot.
void SetMaterial(engine::Object& object, const std::shared_ptr<engine::Material>& mat);
/// The shared one; null without a renderer, and std::out_of_range outside its slots.
std::shared_ptr<engine::Material> GetMaterial(const engine::Object& object, int inx = 0);
/// Gives slot `inx` a copy of its material with another texture.
void SetMaterialTexture(engine::Object& object, std::shared_ptr<engine::Texture> txt,
                        std::string_view tname = "_MainTex", int inx = 0);
void SetMaterialFloat(engine::Object& object, std::string_view unform, float val);

/// With `offifvaliszero`, the renderer is enabled exactly when the alpha is above 0.
void SetMaterialAlpha(engine::Object& object, float val, bool offifvaliszero = false);
/// A negative channel of `val` leaves that channel as it is. With `offifvaliszero`, the last material's alpha decides.
void SetMaterialColor(engine::Object& object, engine::Color val, bool offifvaliszero = false);

}  // namespace zun::GameObjectExtensions
