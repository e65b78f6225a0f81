#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Light;
class ParticleSystem;
class Renderer;
}  // namespace engine

/// What an object itself carries; its children do not count.
namespace zun::GameObjectExtensions {

engine::Ref<engine::Renderer> GetRenderer(const engine::Object& object);

/// The engine has no terrains.
inline bool HasTerrain(const engine::Object&) { return false; }
bool HasLight(const engine::Object& object);
bool HasParticleSystem(const engine::Object& object);
bool HasSpriteRenderer(const engine::Object& object);
bool HasSpriteRendererWithSprite(const engine::Object& object);
bool HasCamera(const engine::Object& object);

/// It shows a sprite and no mesh.
bool IsSprite(const engine::Object& object);
/// It has no mesh, light, particles or sprite.
bool IsEmpty(const engine::Object& object);

std::vector<engine::Ref<engine::Light>> GetAllLightComponents(const engine::Object& object);
engine::Ref<engine::Light> GetFirstLightComponent(const engine::Object& object);
std::vector<engine::Ref<engine::ParticleSystem>> GetAllParticleSystemComponents(const engine::Object& object);
engine::Ref<engine::ParticleSystem> GetFirstParticleSystemComponent(const engine::Object& object);

/// At the end of the frame.
void RemoveAllColliders(engine::Object& object);

}  // namespace zun::GameObjectExtensions
