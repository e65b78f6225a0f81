#pragma once

#include "protocol/bytes.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

/// The pose of the toy's magnet, in scene space: the board's x is x, its y is z, and the height above it is y.
/// The pose, and whether the magnet is followed, outlast a lost link.
///
///     MagnetTracker: {LocalizationFrequency: 60, ScaleFactor: 100, BufferingEnabled: false, BufferCapacity: 5}
class MagnetTracker : public NuboComponent {
public:
    int LocalizationFrequency = 60;  ///< Hertz.
    float ScaleFactor = 100;         ///< Scene units to a metre.
    /// Queues the poses, for a reader that takes them one by one with `NextBufferedLocalization`.
    bool BufferingEnabled = false;
    int BufferCapacity = 5;  ///< A full queue drops the newest pose.

    static void describe(engine::Describe<MagnetTracker>& type);

    /// These four tell of the oldest queued pose, or else of the latest one.
    engine::Vec3 Position() const { return pose().position; }
    engine::Quat Rotation() const { return pose().rotation; }  ///< All zero until the first pose has arrived.
    float Pitch() const { return pose().pitch; }
    float Yaw() const { return pose().yaw; }  ///< 180 more for a left-handed player, and not wrapped.

    bool IsTracking() const;
    /// Scene units a second, over the nominal period between the latest two poses.
    engine::Vec3 Velocity() const;
    void set_Velocity(engine::Vec3 velocity);
    /// The axis, times radians a second.
    engine::Vec3 AngularVelocity() const;

    /// Drops the oldest queued pose. False when there is none.
    bool NextBufferedLocalization();

protected:
    void Initialize() override;
    void Shutdown() override;

private:
    struct LocalizationData {
        engine::Vec3 position;
        engine::Quat rotation{0, 0, 0, 0};
        float pitch = 0;
        float yaw = 0;
    };

    /// A toy that moves faster than this, in scene units or radians a second, stirs the frame rate.
    static constexpr float moving_speed = 2, moving_turn = 0.2f;

    LocalizationData pose() const;
    LocalizationData to_scene(const DalvaneAPI::Float3& position, const DalvaneAPI::Float2& rotation) const;
    void HandleMagnetLocalization(int id, const DalvaneAPI::Float3& position, const DalvaneAPI::Float2& rotation);
    void HandleMagnetEvent(std::uint8_t id, std::uint8_t state);

    float localization_T = 0;   ///< The nominal period, in seconds.
    mutable std::mutex mutex_;  ///< Guards what follows.
    std::vector<LocalizationData> _bufferedLocalizationData;
    bool _initLocalization = true;  ///< The next pose follows a jump, and so has no velocity.
    bool tracking_ = false;
    LocalizationData latest_;
    engine::Vec3 velocity_;
    engine::Vec3 _angularVelocity;  ///< Degrees a second.
};

}  // namespace nubo
