#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The sparkle that the key leaves behind.
class KeyCubeVFX : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> disappearVFX;

    static void describe(engine::Describe<KeyCubeVFX>& type);

    /// The effect leaves the key, so as to outlast it.
    void PlayVFX();

private:
    void on_start() override;
};

}  // namespace game
