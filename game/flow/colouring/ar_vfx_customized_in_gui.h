#pragma once

#include "engine/render/particle_system.h"

namespace game {

/// Hides the coloured model on its object behind a whirl of sparks when it first shows, and reveals it in a flash.
class AR_VFX_Customized_InGui : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;  ///< Copied to this object's grandparent.

    static void describe(engine::Describe<AR_VFX_Customized_InGui>& type);

    engine::Routine Effect();
    static void Hide(engine::Object& t, bool hide);

private:
    void on_start() override { start_routine(Effect()); }
    void on_disable() override;

    bool flashing_ = false;
};

}  // namespace game
