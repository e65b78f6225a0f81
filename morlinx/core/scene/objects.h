#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace zun::Objects {

inline constexpr int LayerIndexDefault = 0;
inline constexpr int LayerIndexTransparentFX = 1;
inline constexpr int LayerIndexIgnoreRaycast = 2;

/// At the end of the frame, the last child first. An empty handle is ignored.
void DestroyChildren(engine::Ref<engine::Object> container);

void SetMaterial(std::span<const engine::Ref<engine::Object>> gos, const std::shared_ptr<engine::Material>& mat);
/// A material of the shader named `nn`.
std::shared_ptr<engine::Material> NewMaterial(std::string_view nn, engine::Color c = engine::Color::white);

/// The static fields and then the static methods that a type describes.
std::vector<std::string> GetMembersName(const engine::Type& e);
/// A registered type by its full name, or null. Either "." or "+" leads from a class to one nested in it.
const engine::Type* GetType(std::string_view TypeName);

}  // namespace zun::Objects
