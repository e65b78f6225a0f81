#pragma once

#include <memory>
#include <vector>

#include "engine/scene/template.h"

namespace engine {
class Texture;
}

namespace game {

class Respawner;
class SequenceElement;

/// A block. A fragile one cracks and breaks by the energy of its contacts; the others only count as touched.
class Structural_Element : public engine::Component {
public:
    enum class Type { FRAGILE, LIGHT, HEAVY, COUNT };

    Type type = Type::FRAGILE;

    // A contact's energy is the square of its speed, times one of these by what struck the block.
    float ball_rock_energy_k = 1;
    float structural_element_fragile_energy_k = 0.5f;
    float structural_element_light_energy_k = 2;
    float structural_element_heavy_energy_k = 4;
    float generic_energy_k = 1;

    float fragile_break_energy_threshold = 1000;  ///< The least energy that costs a life.
    int life = 1;
    engine::Ref<engine::Object> gfxToChange;                 ///< Its renderer's "_Frame" shows the cracks.
    std::vector<std::shared_ptr<engine::Texture>> textures;  ///< Without any, the frame stays as it is.
    engine::Template vfxParticles, damageVfxParticles;       ///< For breaking and for cracking.
    float arcadeScore = 1;

    static void describe(engine::Describe<Structural_Element>& type);

    /// The block that a contact is with: on the other object, or else on the parent of its body.
    static engine::Ref<Structural_Element> struck_by(const engine::Collision& collision);

    /// Of the latest contact.
    float Energy() const { return energy; }
    /// Applies one contact's energy.
    void on_light_hit(float hit_energy);

private:
    void on_create() override;
    void update() override;
    void on_collision_enter(const engine::Collision& collision) override;
    void on_collision_exit(const engine::Collision& collision) override;

    float energy_factor(const engine::Collision& collision) const;
    void crack();
    void advance_crack_frame();
    void shatter();
    void play_own_sound();

    int currentTexture = 0;
    bool invincibilityTime = false;
    engine::Ref<SequenceElement> se;
    engine::Ref<Respawner> respawner;
    float energy = 0;
    bool isOnTopOfCage = false;
    double shattered_at_ = -1;  ///< Game time, so that two blows in one step count once.
};

}  // namespace game
