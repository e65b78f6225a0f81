/*
 * Tells what an object is from the components it has, hands out its lights and particle systems,
 * and removes or searches colliders. IsSprite() and IsEmpty() are built from the simpler tests and
 * from HasMesh(), so a change to one of those changes their answers too.
 */
#include "morlinx/core/scene/game_object_components.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "morlinx/core/meshes/game_object_meshes.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace zun {

using engine::Collider;
using engine::Light;
using engine::Object;
using engine::ParticleSystem;
using engine::Ref;

namespace GameObjectExtensions {

Ref<engine::Renderer> GetRenderer(const Object& object) { return object.get<engine::Renderer>(); }

bool HasLight(const Object& object) { return static_cast<bool>(object.get<Light>()); }
bool HasParticleSystem(const Object& object) { return static_cast<bool>(object.get<ParticleSystem>()); }
bool HasSpriteRenderer(const Object& object) { return static_cast<bool>(object.get<engine::SpriteRenderer>()); }
bool HasCamera(const Object& object) { return static_cast<bool>(object.get<engine::Camera>()); }

bool HasSpriteRendererWithSprite(const Object& object) {
    const auto renderer = object.get<engine::SpriteRenderer>();
    // The renderer is tested first, as an empty handle has no sprite to read.
    return renderer && renderer->sprite;
}

// A mesh takes precedence: an object with both a mesh and a sprite is no sprite.
bool IsSprite(const Object& object) { return !HasMesh(object) && HasSpriteRendererWithSprite(object); }

// Cameras are not asked about, so an object with only a camera counts as empty. So does one whose
// sprite renderer has no sprite.
bool IsEmpty(const Object& object) {
    return !(HasMesh(object) || HasTerrain(object) || HasLight(object) || HasParticleSystem(object) ||
             IsSprite(object));
}

std::vector<Ref<Light>> GetAllLightComponents(const Object& object) { return object.get_all<Light>(); }
Ref<Light> GetFirstLightComponent(const Object& object) { return object.get<Light>(); }

std::vector<Ref<ParticleSystem>> GetAllParticleSystemComponents(const Object& object) {
    return object.get_all<ParticleSystem>();
}
Ref<ParticleSystem> GetFirstParticleSystemComponent(const Object& object) { return object.get<ParticleSystem>(); }

void RemoveAllColliders(Object& object) {
    // Destruction waits for the end of the frame, so the colliders are still present right after
    // this call. One added later in the same frame is not in the list and stays.
    for (const Ref<Collider>& collider : object.get_all<Collider>()) engine::destroy(collider);
}

}  // namespace GameObjectExtensions

// Measures to the position of each collider's object, and not to the surface of its shape. An
// empty span gives an empty handle; the handles in it must not be empty.
Ref<Collider> TransformExtensions::FindNearest(const Object& t, std::span<const Ref<Collider>> c) {
    Ref<Collider> nearest;
    float least = std::numeric_limits<float>::max();
    for (const Ref<Collider>& collider : c) {
        // Squares keep the order of the distances and spare a root: 3 and 4 are compared as 9 and
        // 16.
        const float squared = length_squared(collider->object().position() - t.position());
        // Being strict, this keeps the first of several that are equally near.
        if (squared < least) {
            least = squared;
            nearest = collider;
        }
    }
    return nearest;
}

}  // namespace zun
