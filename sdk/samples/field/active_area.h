#pragma once

#include "engine/render/renderer.h"
#include "sdk/components/magnet_tracker.h"

namespace nubo {

/// Flashes the renderer on its object whenever the magnet is found or lost, and fades it out.
///
///     ActiveArea: {magnetTracker: Magnet, Active: samples/found, Inactive: samples/lost}
class ActiveArea : public engine::Component {
public:
    engine::Ref<MagnetTracker> magnetTracker;
    /// Both fade from the alpha of `Active`.
    std::shared_ptr<engine::Material> Active, Inactive;

    static void describe(engine::Describe<ActiveArea>& type);

private:
    void on_start() override;
    void update() override;

    static constexpr float _fadingDuration = 2;  ///< Game seconds.

    engine::Ref<engine::Renderer> _renderer;
    bool _magnetPreviousTrackingState = false;
    bool _fading = false;
    float _fadingTime = 0;
    float _startAlpha = 0;
};

}  // namespace nubo
