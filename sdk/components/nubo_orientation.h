#pragma once

#include "sdk/components/nubo_component.h"

namespace nubo {

/// Passes on the board's own detection of which way up it is held. Both events are raised for every report, changed
/// or not, on the delivering thread.
///
///     NuboOrientation: {}
class NuboOrientation : public NuboComponent {
public:
    enum class Orientation : std::uint8_t { Portrait, Landscape, Reverse_portrait, Reverse_landscape, Unknown };
    /// Which axis of the board points away from the player.
    enum class DepthAxis : std::uint8_t { MINUS_Z, MINUS_X, Z, X, Unknown };

    engine::Event<Orientation> OnOrientationChange;
    engine::Event<DepthAxis> OnDepthAxisChange;

    /// Sets the tilt at which the board reports a new orientation, held within 0 to 90 degrees.
    void ChangeDetectionAngle(int angle);

private:
    void Initialize() override;
    void Shutdown() override;
    void HandleIMUOrientationData(bool known, std::uint8_t orientation, std::uint8_t depthLocAxis);
};

}  // namespace nubo
