/*
 * Lets a pointer press knock out an object in the running scene. update finds a camera and passes
 * a press to strike, which casts a ray, hides the object, plays the effect and schedules
 * leave_marker. The hit is kept in members because the marker is placed later, from a delayed
 * call.
 */
#include "game/mechanics/effects/vfx_test.h"

#include "engine/input/input.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/effects/catapult_camera.h"
#include "game/mechanics/effects/one_shot.h"

namespace game {
namespace {

constexpr float marker_delay_seconds = 2.5f;
constexpr engine::Vec3 marker_offset{0, 0, -0.1f};

}  // namespace

void VFXTest::describe(engine::Describe<VFXTest>& type) {
    type.field("VFXParticle", &VFXTest::VFXParticle);
    type.field("VFXMarker", &VFXTest::VFXMarker);
    type.field("markerLifetime", &VFXTest::markerLifetime);
    type.field("debugCamera", &VFXTest::debugCamera);
}
ENGINE_TYPE(VFXTest);

// Read once, so the delay before a struck object is destroyed does not follow a later change of
// VFXParticle.
void VFXTest::on_start() { particleLifetime = effect_duration(VFXParticle); }

void VFXTest::update() {
    // The lookup repeats on each update in the game state until a camera turns up; one set
    // beforehand is kept.
    if (!debugCamera && GameManager::activeState == GameState::IN_GAME) {
        if (const auto holder = find_catapult_camera()) debugCamera = holder->get<engine::Camera>();
    }
    if (debugCamera && engine::Input::pointer().button().pressed) strike();
}

void VFXTest::strike() {
    const auto hit = engine::raycast(debugCamera->ray_through(engine::Input::pointer().position));
    if (!hit) return;
    hitGO = hit->collider->owner();
    hitPosition = hit->point;
    hitNormal = hit->normal;

    engine::log_info("{}", hitGO->name());
    // Deactivated at once but destroyed only after the effect's duration.
    hitGO->set_active(false);
    engine::destroy_after(hitGO, particleLifetime);
    play_once(VFXParticle, hitPosition);
    call_after(marker_delay_seconds, [this] { leave_marker(); });
}

void VFXTest::leave_marker() {
    if (!VFXMarker) return;
    const engine::Placement place{.position = hitPosition + marker_offset,
                                  .rotation = engine::Quat::from_euler(hitNormal)};
    engine::destroy_after(engine::instantiate(VFXMarker, place), markerLifetime);
}

}  // namespace game
