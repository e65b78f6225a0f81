#pragma once

#include "protocol/bytes.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

/// What the board says about itself. It asks at each connection, and keeps the answers when the link is lost.
/// Its events are raised on the delivering thread; any thread may read it.
///
///     NuboInfo: {}
class NuboInfo : public NuboComponent {
public:
    using Key = std::array<std::uint8_t, 32>;
    using Mac = std::array<std::uint8_t, 6>;

    engine::Event<> OnBatteryStatusChange;  ///< For each report, changed or not.
    /// Once for each `UpdateProductInfos`, when its four answers are in.
    engine::Event<> OnProductInfoUpdate;

    static void describe(engine::Describe<NuboInfo>& type);

    std::string Username() const { return read(&Facts::username); }
    std::string HwVersion() const { return read(&Facts::hardware_version); }
    std::string FwVersion() const { return read(&Facts::firmware_version); }
    std::string SerialNumber() const { return read(&Facts::serial_number); }
    std::string HUID() const { return read(&Facts::unique_id); }
    std::string ModelName() const { return read(&Facts::model); }
    engine::Vec3 ProductDimensions() const { return read(&Facts::dimensions); }
    engine::Vec3 ActiveArea() const { return read(&Facts::active_area); }
    engine::Vec3 ActiveAreaOffset() const { return read(&Facts::active_area_offset); }
    int BatteryLevel() const { return read(&Facts::battery_percent); }
    bool IsPowerSupplyPlugged() const { return read(&Facts::charging); }
    std::optional<Mac> MAC_Address() const { return read(&Facts::mac); }
    /// Such as "E5:D4:C3:B0:A:1". The backend knows the board by exactly this text, so it has no leading zeros.
    std::string MAC_Address_str() const;
    /// The board's proof of identity: a secret, never to be logged. Zeros until it has been read.
    Key ProductKey() const;

    /// Forgets everything but the key, and asks again. Like the other commands it needs a connected board.
    void UpdateProductInfos();
    /// Asks for the key of a slot, which becomes `ProductKey`.
    void LoadProductKey(std::uint8_t keyID);
    /// Stores exactly 32 bytes as the key of slot 0.
    void SaveProductKey(engine::ByteView keyData);
    /// False when it was not sent, such as a name of more than 40 bytes.
    bool SetUsername(std::string_view name);
    /// Forgets everything but the key.
    void ClearAll();

private:
    struct Facts {
        std::string username, hardware_version, firmware_version, serial_number, unique_id, model;
        engine::Vec3 dimensions, active_area, active_area_offset;
        int battery_percent = 0;
        bool charging = false;
        std::optional<Mac> mac;
    };

    void Initialize() override;
    void Shutdown() override;

    template <class T>
    T read(T Facts::* fact) const {
        const std::lock_guard lock(mutex_);
        return facts_.*fact;
    }
    /// Stores one of the four answers, and counts it.
    void take_answer(const std::function<void(Facts&)>& store);

    void UsernameHandler(const std::string& username);
    void DescriptionHandler(const std::array<std::string, 5>& description);
    void ActiveAreaHandler(const DalvaneAPI::Float3& dims, const std::array<float, 6>& activeArea);
    void MACAddressHandler(const engine::Bytes& mac);
    void BatteryStateHandler(std::uint8_t level, std::uint16_t lifetime, bool isPlugged);
    void ProductKeysHandler(std::uint8_t keyID, const Key& keyData);

    static constexpr std::uint8_t _expectedInfosCount = 4;

    mutable std::mutex mutex_;  ///< Guards what follows.
    Facts facts_;
    Key product_key_{};
    std::uint8_t _receivedInfosCount = 0;
};

}  // namespace nubo
