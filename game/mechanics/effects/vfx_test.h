#pragma once

#include "engine/scene/template.h"

namespace engine {
class Camera;
}

namespace game {

/// For developers: a tap removes whatever it lands on with an effect, and later leaves a marker there.
class VFXTest : public engine::Component {
public:
    engine::Template VFXParticle, VFXMarker;
    float markerLifetime = 0;                 ///< Seconds.
    engine::Ref<engine::Camera> debugCamera;  ///< The catapult's when unset.

    static void describe(engine::Describe<VFXTest>& type);

private:
    void on_start() override;
    void update() override;

    void strike();
    void leave_marker();

    float particleLifetime = 0;
    engine::Ref<engine::Object> hitGO;
    engine::Vec3 hitPosition, hitNormal;
};

}  // namespace game
