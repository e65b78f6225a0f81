#pragma once

#include "sdk/components/magnetometer_manager.h"

namespace nubo {

/// Keeps the board's map of magnetic disturbance. It also subscribes to the overall state, for whoever listens to
/// the perturbation codec.
///
///     PerturbationIndicator: {AcquireDisturbanceMap: true}
class PerturbationIndicator : public NuboComponent {
public:
    enum class DisturbanceStatus { OK, DisturberDetected, BadInitialization };
    using Map = std::array<std::uint8_t, MagnetometerManager::NuboMagnetometersCount>;

    bool AcquireDisturbanceMap = false;

    static void describe(engine::Describe<PerturbationIndicator>& type);

    /// The latest disturbance at each magnetometer. It outlasts a lost link.
    Map FerrixMap() const;

private:
    void Initialize() override;
    void Shutdown() override;
    void HandleIndicatorMap(const engine::Bytes& id, const engine::Bytes& values);

    mutable std::mutex mutex_;
    Map map_{};
};

}  // namespace nubo
