#pragma once

#include "protocol/blocks/data_block.h"

namespace DalvaneAPI::DataBlocks {

/// How the host asks for a message, named by its block id and sub id. The board never sends this block.
class RequestDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 3;

    explicit RequestDataBlock(Device& device);

    /// Asks for that message from now on.
    void Subscribe(std::uint8_t subscribe_blockId, std::uint8_t subscribe_subId,
                   std::uint8_t bitField = _defaultBitField);
    /// The same at a rate, in hertz.
    void Subscribe_w_freq(std::uint8_t subscribe_blockId, std::uint8_t subscribe_subId, float frequency,
                          std::uint8_t bitField = _defaultBitField);
    void Unsubscribe(std::uint8_t unsubscribe_blockId, std::uint8_t unsubscribe_subId,
                     std::uint8_t bitField = _defaultBitField);
    /// Asks for that message once.
    void Unit(std::uint8_t unit_blockId, std::uint8_t unit_subId, std::uint8_t bitField = _defaultBitField);
};

/// Things that happen on the board.
class EventDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 4;

    engine::Event<std::uint8_t, std::uint8_t> OnButtonEvent;  ///< Button id, then 1 for pressed or 0 for released.
    engine::Event<const Float2&> OnJoystickEvent;             ///< Each axis from -1 to just under 1.
    engine::Event<std::uint8_t, std::uint8_t> OnMagnetEvent;  ///< Magnet id, then 1 when it has been found.
    engine::Event<> OnMagnetLocalizationRefresh;
    engine::Event<std::uint8_t> OnSystemEvent;
    engine::Event<std::uint8_t, std::uint8_t> OnStorageEvent;
    engine::Event<std::uint8_t, std::uint8_t> OnLEDEvent;  ///< Player (255 for all), then 1 while it plays.

    explicit EventDataBlock(Device& device);
    void Parse(const Frame& frame) override;
};

/// The battery and the power switch.
class PowerDataBlock : public DataBlock {
public:
    static constexpr std::uint8_t BlockId = 2;

    engine::Event<std::uint8_t, std::uint16_t> OnBatteryInfo;
    engine::Event<std::uint8_t, std::uint16_t, bool>
        OnBatteryStateOfCharge;  ///< Level, lifetime, and whether the charger is plugged.
    engine::Event<bool, float, float> OnBatteryStatus;

    explicit PowerDataBlock(Device& device);
    void Parse(const Frame& frame) override;

    /// Action 0 shuts the board down, and 1 reboots it.
    void SendPowerCommand(std::uint8_t action, std::uint8_t bitField = _defaultBitField);
};

}  // namespace DalvaneAPI::DataBlocks
