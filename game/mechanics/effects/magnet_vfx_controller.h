#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// A cloud that shrinks and pales as its object strays from a point. Distance along z does not count.
class MagnetVFXController : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    float min_size = 0.1f;
    engine::Vec3 center;
    float distance_scale = 20;  ///< The squared distance at which it is smallest.
    engine::Color min_color;

    static void describe(engine::Describe<MagnetVFXController>& type);

private:
    void on_create() override;
    void update() override;

    std::vector<float> max_size;  ///< Of each system, as it was made.
    std::vector<engine::Color> max_color;
};

}  // namespace game
