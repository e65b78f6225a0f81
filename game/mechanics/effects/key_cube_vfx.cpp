/*
 * Keeps an effect's object inactive from the start until PlayVFX() detaches and activates it; the
 * particle system itself is never told to play here.
 */
#include "game/mechanics/effects/key_cube_vfx.h"

#include "engine/render/particle_system.h"
#include "engine/scene/describe.h"

namespace game {

void KeyCubeVFX::describe(engine::Describe<KeyCubeVFX>& type) {
    type.field("disappearVFX", &KeyCubeVFX::disappearVFX);
    type.method("PlayVFX", &KeyCubeVFX::PlayVFX);
}
ENGINE_TYPE(KeyCubeVFX);

void KeyCubeVFX::on_start() {
    if (disappearVFX) disappearVFX->object().set_active(false);
}

void KeyCubeVFX::PlayVFX() {
    if (!disappearVFX) return;
    disappearVFX->object().set_parent({});
    disappearVFX->object().set_active(true);
}

}  // namespace game
