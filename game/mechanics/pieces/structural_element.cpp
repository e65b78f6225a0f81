/*
 * Turns contacts into damage for a fragile block, and into a sequence mark and a sound for the
 * other types. on_collision_enter works out an energy from the striker and the contact speed;
 * on_light_hit compares it with the threshold and spends a life, which leads to crack while lives
 * remain and to shatter otherwise. A shattered block with a Respawner is handed to it instead of
 * being destroyed. Separately, a flag tracks whether the block lies on a cage, so that update can
 * hide it when the level ends.
 */
#include "game/mechanics/pieces/structural_element.h"

#include "engine/base/random.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "game/flow/audio/samples_sound.h"
#include "game/flow/challenges/challenge_system.h"
#include "game/flow/debug/debug_manager.h"
#include "game/flow/levels/level_manager.h"
#include "game/flow/progress/tracked_infos.h"
#include "game/flow/state/game_manager.h"
#include "game/mechanics/effects/one_shot.h"
#include "game/mechanics/helpers/respawner.h"
#include "game/mechanics/pieces/cage.h"
#include "game/mechanics/pieces/sequence_element.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {
namespace {

constexpr float invincible_seconds = 0.05f;
constexpr int last_crack_frame = 3;

}  // namespace

void Structural_Element::describe(engine::Describe<Structural_Element>& type) {
    using Self = Structural_Element;
    type.field("type", &Self::type);
    type.field("ball_rock_energy_k", &Self::ball_rock_energy_k).at_least(0);
    type.field("structural_element_fragile_energy_k", &Self::structural_element_fragile_energy_k).at_least(0);
    type.field("structural_element_light_energy_k", &Self::structural_element_light_energy_k).at_least(0);
    type.field("structural_element_heavy_energy_k", &Self::structural_element_heavy_energy_k).at_least(0);
    type.field("generic_energy_k", &Self::generic_energy_k).at_least(0);
    type.field("fragile_break_energy_threshold", &Self::fragile_break_energy_threshold).at_least(0);
    type.field("life", &Self::life).at_least(0);
    type.field("gfxToChange", &Self::gfxToChange);
    type.field("textures", &Self::textures);
    type.field("vfxParticles", &Self::vfxParticles);
    type.field("damageVfxParticles", &Self::damageVfxParticles);
    type.field("arcadeScore", &Self::arcadeScore).at_least(0);
    type.property("Energy", &Self::Energy);
    type.property("isOnTopOfCage", &Self::isOnTopOfCage);
    type.method("on_light_hit", &Self::on_light_hit);
}
ENGINE_TYPE(Structural_Element);

engine::Ref<Structural_Element> Structural_Element::struck_by(const engine::Collision& collision) {
    const auto block = collision.other.get<Structural_Element>();
    const auto parent = collision.other.parent();
    // The condition groups as "block or no parent", so the parent is followed only when it exists
    // and the object itself has no block. The result is empty when neither has one.
    return block || !parent ? block : parent->get<Structural_Element>();
}

void Structural_Element::on_create() {
    se = object().get<SequenceElement>();
    respawner = object().get<Respawner>();
}

void Structural_Element::update() {
    // Nothing may hide the freed monkey.
    if (isOnTopOfCage && GameManager::activeState == GameState::END_LEVEL) object().set_active(false);
}

void Structural_Element::on_collision_enter(const engine::Collision& collision) {
    // Being on top is judged by the two objects' positions, not by the contact point. This stands
    // before the invincibility check so that a block that has just cracked still notices the cage.
    if (collision.other.get<Cage>() && object().position().y > collision.other.position().y) {
        isOnTopOfCage = true;
        engine::log_info("Colliding with {}", collision.other.name());
    }
    if (invincibilityTime) return;

    if (type == Type::FRAGILE) {
        // With a factor of 1, a contact at speed 40 gives 1600, which passes the default threshold
        // of 1000, while one at speed 30 gives 900 and costs no life.
        energy = energy_factor(collision) * length_squared(collision.relative_velocity);
        DebugManager::PrintCollisionEnergy(object(), energy, collision.other);
        on_light_hit(energy);
    } else {
        mark_interaction(se);
        play_own_sound();
    }
}

void Structural_Element::on_collision_exit(const engine::Collision& collision) {
    if (!collision.other.get<Cage>()) return;
    isOnTopOfCage = false;
    engine::log_info("Not colliding with {}", collision.other.name());
}

float Structural_Element::energy_factor(const engine::Collision& collision) const {
    if (collision.other.get<Ball_Rock>()) return ball_rock_energy_k;
    const auto block = struck_by(collision);
    // Whatever is neither a rock nor a block, such as plain scenery, counts as generic.
    if (!block) return generic_energy_k;
    switch (block->type) {
    case Type::FRAGILE: return structural_element_fragile_energy_k;
    case Type::LIGHT: return structural_element_light_energy_k;
    case Type::HEAVY: return structural_element_heavy_energy_k;
    default: return 0;
    }
}

void Structural_Element::on_light_hit(float hit_energy) {
    // Without the clock test, a second blow in the same step could run shatter again and add the
    // score twice.
    if (hit_energy < fragile_break_energy_threshold || shattered_at_ == engine::Clock::now()) return;
    // With life 2, the first strong hit leaves 1 and cracks the block, and the second leaves 0 and
    // shatters it. A life of 0 shatters at the first hit, just as 1 does.
    if (--life >= 1) {
        crack();
    } else {
        shatter();
    }
}

void Structural_Element::crack() {
    const int variant = engine::rng().range(0, 2);
    if (const auto audio = AudioManager::I()) audio->PlaySample(fmt::format("Cracking_wood_0{}", variant));
    play_once(damageVfxParticles, object().position(), object().rotation());
    advance_crack_frame();
    // Until the timer lowers this flag, on_collision_enter returns before it reaches any damage.
    // Direct calls of on_light_hit are not held back by it.
    invincibilityTime = true;
    call_after(invincible_seconds, [this] { invincibilityTime = false; });
}

void Structural_Element::advance_crack_frame() {
    // The textures are only checked for being present; the renderer is given a frame number. That
    // number stops at last_crack_frame, so a block with more lives keeps the last crack picture
    // for its remaining hits.
    if (!gfxToChange || textures.empty() || currentTexture >= last_crack_frame) return;
    ++currentTexture;
    if (const auto renderer = gfxToChange->get<engine::Renderer>())
        renderer->properties.set_int("_Frame", currentTexture);
}

void Structural_Element::shatter() {
    // Stamped first, so that on_light_hit turns away any further hit at this clock reading.
    shattered_at_ = engine::Clock::now();
    play_own_sound();
    // The cast drops the fraction, so an arcadeScore of 2.9 adds 2.
    if (LevelManager::instance) LevelManager::instance->currentArcadeScore += static_cast<int>(arcadeScore);
    mark_interaction(se);
    play_once(vfxParticles, object().position(), object().rotation());
    // A respawning block leaves here. It has scored, marked its element and shown its effect, but
    // it does not count as destroyed in the tracked totals, the level's count or the challenges.
    if (respawner) return respawner->Respawn();

    if (TrackedInfos::instance) ++TrackedInfos::instance->objectDestroyed;
    LevelManager::set_CurrentLevelDestroyed(LevelManager::CurrentLevelDestroyed() + 1);
    if (ChallengeSystem::instance) ChallengeSystem::instance->OnObjectDestroy();
    // It must be out of the way in the very next step, however many steps this frame has left.
    object().set_active(false);
    engine::destroy(object());
}

void Structural_Element::play_own_sound() {
    if (const auto sound = object().get<SamplesSound>()) sound->Play();
}

}  // namespace game
