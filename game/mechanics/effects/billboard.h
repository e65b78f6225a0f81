#pragma once

#include "engine/scene/component.h"

namespace game {

/// A sign that bobs above an object, and turns its +z to the catapult's camera.
class Billboard : public engine::Component {
public:
    float amplitude = 0.5f;
    float frequency = 1;  ///< Half a bob a second for 1.
    engine::Ref<engine::Object> followed;

    static void describe(engine::Describe<Billboard>& type);

private:
    void on_start() override;
    void update() override;
    engine::Routine follow();

    float heightDifference = 0;
    engine::Ref<engine::Collider> colliderToFollow;
    engine::Ref<engine::Object> camera_;
};

}  // namespace game
