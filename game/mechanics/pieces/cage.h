#pragma once

// Holds Cage and Cage_Events.

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace game {

class SequenceElement;

/// The tag of what opens a cage.
inline constexpr std::string_view key_tag = "Key";

/// Holds one of the two monkeys until the key touches it.
class Cage : public engine::Component {
public:
    enum class Type { BREAKABLE, UNBREAKABLE, COUNT };

    Type type = Type::BREAKABLE;  ///< Nothing reads it, nor the factors: only the key opens a cage.
    engine::Event<> on_open;
    float ball_rock_energy_k = 1;
    float structural_element_light_energy_k = 0.5f;
    float structural_element_normal_energy_k = 2;
    float structural_element_heavy_energy_k = 4;
    float generic_energy_k = 1;
    float break_energy_threshold = 1000;
    engine::Ref<engine::Animator> cageAnimator;  ///< "Female_Idle", "Female_Open", "Male_Idle" and "Male_Open".
    engine::Ref<engine::Object> female, male;

    static void describe(engine::Describe<Cage>& type);

    /// Always 0.
    float Energy() const { return energy; }
    /// Opens it when the energy reaches the threshold. For a level's events.
    void on_light_hit(float hit_energy);

private:
    void on_create() override;
    void on_collision_enter(const engine::Collision& collision) override;

    void unlock_with(engine::Object& key);

    float energy = 0;
    bool keyCollision = false;
    engine::Ref<SequenceElement> se;
};

/// A placeholder for a level's events to call.
class Cage_Events : public engine::Component {
public:
    static void describe(engine::Describe<Cage_Events>& type);

    void PH_Event() { engine::log_info("Event Fired!"); }
};

}  // namespace game
