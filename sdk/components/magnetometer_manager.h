#pragma once

#include "protocol/bytes.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

enum class MagnetometerStatus : std::uint8_t { OK, UNAVAILABLE, SATURATED };

/// One sensor of the matrix under the board's surface, in scene axes.
struct Magnetometer {
    Magnetometer(int id, engine::Vec3 position) : ID(id), Position(position) {}

    int ID;
    engine::Vec3 Position;  ///< Centimetres from the middle of the board.
    MagnetometerStatus Status = MagnetometerStatus::UNAVAILABLE;
    engine::Vec3 MagneticField;
};

/// Learns where the board's magnetometers are, and follows their readings.
///
///     MagnetometerManager: {GetPositions: true, AcquireData: true, AcquisitionFrequency: 60, dataType: RAW}
class MagnetometerManager : public NuboComponent {
public:
    /// By the sub ids of their streams.
    enum class DataType : std::uint8_t { RAW = 3, CALIBRATED = 5, COMPENSATED = 7 };

    static constexpr int NuboMagnetometersCount = 32;

    bool GetPositions = true;
    bool AcquireData = true;
    int AcquisitionFrequency = 60;  ///< Hertz.
    DataType dataType = DataType::RAW;
    /// After each connection, once the positions are known. On the delivering thread.
    engine::Event<> OnMagnetometersInitialized;

    static void describe(engine::Describe<MagnetometerManager>& type);

    /// All of one moment, in the board's order. Empty until the positions are known, and after a shutdown.
    std::vector<Magnetometer> Magnetometers() const;

private:
    void Initialize() override;
    void Shutdown() override;
    void HandlePosition(const std::vector<DalvaneAPI::Float3>& positions);
    void HandleSensorValues(const engine::Bytes& statuses, const std::vector<DalvaneAPI::Float3>& measurement);

    static constexpr float _unitFactor = 10;

    mutable std::mutex mutex_;
    std::vector<Magnetometer> magnetometers_;
};

}  // namespace nubo
