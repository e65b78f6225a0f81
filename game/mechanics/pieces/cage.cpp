/*
 * Shows one of two figures and lets it out when an object with the key tag touches the cage in
 * play. on_create picks the figure and subscribes the matching opening animation to on_open, so
 * both ways of firing that event, unlock_with and on_light_hit, play the right clip. Each contact
 * in play marks the sequence element, whether it opens the cage or not.
 */
#include "game/mechanics/pieces/cage.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/physics/collision.h"
#include "engine/scene/describe.h"
#include "game/flow/debug/debug_manager.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/effects/key_cube_vfx.h"
#include "game/mechanics/pieces/sequence_element.h"
#include "game/tutorials/tutorial_manager.h"

namespace game {

void Cage::describe(engine::Describe<Cage>& type) {
    type.field("type", &Cage::type);
    type.field("on_open", &Cage::on_open);
    type.field("ball_rock_energy_k", &Cage::ball_rock_energy_k).at_least(0);
    type.field("structural_element_light_energy_k", &Cage::structural_element_light_energy_k).at_least(0);
    type.field("structural_element_normal_energy_k", &Cage::structural_element_normal_energy_k).at_least(0);
    type.field("structural_element_heavy_energy_k", &Cage::structural_element_heavy_energy_k).at_least(0);
    type.field("generic_energy_k", &Cage::generic_energy_k).at_least(0);
    type.field("break_energy_threshold", &Cage::break_energy_threshold).at_least(0);
    type.field("cageAnimator", &Cage::cageAnimator);
    type.field("female", &Cage::female);
    type.field("male", &Cage::male);
    type.property("Energy", &Cage::Energy);
    type.property("keyCollision", &Cage::keyCollision);
    type.method("on_light_hit", &Cage::on_light_hit);
}
ENGINE_TYPE(Cage);

void Cage::on_create() {
    se = object().get<SequenceElement>();

    // In phase LEVEL_0 the figure is female whatever the draw. Otherwise a draw of 0.3 gives the
    // female and 0.7 the male.
    const bool is_female = engine::rng().value() < 0.5f || TutorialManager::CurrentPhase() == TutorialPhase::LEVEL_0;
    if (female) female->set_active(is_female);
    if (male) male->set_active(!is_female);
    if (!cageAnimator) return;
    cageAnimator->play(is_female ? "Female_Idle" : "Male_Idle");
    // is_female is captured by value because the local is gone by the time the event fires.
    on_open.add(*this, [this, is_female] { cageAnimator->play(is_female ? "Female_Open" : "Male_Open"); });
}

void Cage::on_light_hit(float hit_energy) {
    if (hit_energy < break_energy_threshold) return;
    on_open();
    mark_interaction(se);
}

void Cage::on_collision_enter(const engine::Collision& collision) {
    if (GameManager::activeState != GameState::IN_GAME) return;
    // The flag lets only the first touch of a key unlock the cage. Later touches still mark the
    // element and print their energy.
    if (!keyCollision && collision.other.tag() == key_tag) unlock_with(collision.other);
    mark_interaction(se);
    DebugManager::PrintCollisionEnergy(object(), energy, collision.other);
}

void Cage::unlock_with(engine::Object& key) {
    on_open();
    keyCollision = true;
    // The effect starts before the key is deactivated, while its object is still active.
    if (const auto effect = key.get<KeyCubeVFX>()) effect->PlayVFX();
    key.set_active(false);
    if (const auto bars = object().get_in_children<engine::Collider>()) bars->set_enabled(false);
}

void Cage_Events::describe(engine::Describe<Cage_Events>& type) { type.method("PH_Event", &Cage_Events::PH_Event); }
ENGINE_TYPE(Cage_Events);

}  // namespace game
