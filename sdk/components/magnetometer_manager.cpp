/*
 * Asks for the sensors' positions at each connection, streams their readings, and joins both in
 * `magnetometers_`. The positions create the entries, so readings that come earlier find an empty
 * list and are dropped. Readers get a copy made under the lock, which later reports do not alter.
 */
#include "sdk/components/magnetometer_manager.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {
namespace {

engine::Vec3 to_scene_axes(const DalvaneAPI::Float3& v) { return {v[0], v[2], v[1]}; }

}  // namespace

void MagnetometerManager::describe(engine::Describe<MagnetometerManager>& type) {
    type.extends<NuboComponent>();
    type.field("GetPositions", &MagnetometerManager::GetPositions);
    type.field("AcquireData", &MagnetometerManager::AcquireData);
    type.field("AcquisitionFrequency", &MagnetometerManager::AcquisitionFrequency);
    type.field("dataType", &MagnetometerManager::dataType);
}
ENGINE_TYPE(MagnetometerManager);

void MagnetometerManager::Initialize() {
    auto& codec = device()->Magnetometer();
    if (GetPositions) {
        listen(codec.OnPosition, &MagnetometerManager::HandlePosition);
        request(messages::magnetometer_positions);
    }
    if (AcquireData) {
        // One handler serves all three kinds, while `dataType` picks the single stream that is
        // subscribed: RAW asks for sub id 3.
        for (auto* readings : {&codec.OnRawData, &codec.OnCalibratedData, &codec.OnCompensatedData})
            listen(*readings, &MagnetometerManager::HandleSensorValues);
        subscribe({codec.BlockId, static_cast<std::uint8_t>(dataType)}, static_cast<float>(AcquisitionFrequency));
    }
}

void MagnetometerManager::Shutdown() {
    release_board();
    // Locked only after the release, which waits for handlers that need this mutex.
    const std::lock_guard lock(mutex_);
    magnetometers_.clear();
}

std::vector<Magnetometer> MagnetometerManager::Magnetometers() const {
    const std::lock_guard lock(mutex_);
    return magnetometers_;
}

void MagnetometerManager::HandlePosition(const std::vector<DalvaneAPI::Float3>& positions) {
    {
        const std::lock_guard lock(mutex_);
        // A repeated answer neither resets the readings nor raises the event again. `Shutdown`
        // empties the list, which lets the next connection fill it.
        if (!magnetometers_.empty()) return;
        for (int id = 0; const auto& position : positions)
            magnetometers_.emplace_back(id++, to_scene_axes(position) * _unitFactor);
    }
    // Raised outside the lock, so that a listener can call `Magnetometers`, which takes the same
    // non-recursive mutex.
    OnMagnetometersInitialized();
}

void MagnetometerManager::HandleSensorValues(const engine::Bytes& statuses,
                                             const std::vector<DalvaneAPI::Float3>& measurement) {
    const std::lock_guard lock(mutex_);
    // The shorter of the two lists sets the limit, so extra measurements are ignored and sensors
    // without one keep their last values.
    for (std::size_t i = 0; i < std::min(measurement.size(), magnetometers_.size()); ++i) {
        magnetometers_[i].Status = static_cast<MagnetometerStatus>(statuses[i]);
        magnetometers_[i].MagneticField = to_scene_axes(measurement[i]);
    }
}

}  // namespace nubo
