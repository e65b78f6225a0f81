#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace game {

/// At the start of a level, flies to the element that was coloured last. Each colouring is shown once.
class AnimatedCameraController : public engine::Component {
public:
    static constexpr engine::Color dark_color{0, 0, 0, 207.0f / 255};

    /// Inactive, with an `Animator` that has a state named after each element of the environment.
    engine::Ref<engine::Object> animatedCamera;
    std::shared_ptr<engine::Material> dark_material;  ///< The transformation's overlay, which is clear for the flight.

    static void describe(engine::Describe<AnimatedCameraController>& type);

    void Play();
    bool AnimationEnded() const { return animationEnded; }

private:
    engine::Routine fly();

    bool animationEnded = false;
};

}  // namespace game
