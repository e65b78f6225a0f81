/*
 * Keeps the first manager created as the one whose `isActive` the static log call consults; later
 * ones leave it in place.
 */
#include "game/flow/debug/debug_manager.h"

#include "engine/scene/describe.h"
#include "game/mechanics/effects/vfx_test.h"

namespace game {

void DebugManager::describe(engine::Describe<DebugManager>& type) { type.field("isActive", &DebugManager::isActive); }
ENGINE_TYPE(DebugManager);

void DebugManager::on_create() {
    if (!instance) instance = this;
}

void DebugManager::on_start() {
    // With `isActive` off, this switches off the whole object, not just the test on it.
    if (object().get<VFXTest>()) object().set_active(isActive);
}

void DebugManager::PrintCollisionEnergy(const engine::Object& object, float energy, engine::Ref<engine::Object> other) {
    if (!instance || !instance->isActive) return;
    engine::log_info("{} COLLISION ENERGY{} -- > {}", object.name(), other ? " WITH " + other->name() : "", energy);
}

}  // namespace game
