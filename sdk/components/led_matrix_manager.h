#pragma once

#include "protocol/blocks/led_config.h"
#include "sdk/components/nubo_component.h"

namespace nubo {

/// Stores LED sequences on the board, and runs its players. Every player stops when this starts or ends its work.
/// Without a board the commands do nothing.
///
///     LEDMatrixManager: {}
class LEDMatrixManager : public NuboComponent {
public:
    static constexpr int playersCount = 32;

    /// By player, as the board last reported it. Only this component writes it.
    std::array<std::atomic<bool>, playersCount> IsPlaying{};
    /// A step that all users share: change it, then store it with `SaveSequenceAt`.
    DalvaneAPI::DataBlocks::LEDConfig SequenceConfig;

    /// Stops the player first. A repetition of 0 is for ever.
    void Play(std::uint8_t playerId, std::uint16_t sequenceIdStart, std::uint16_t sequenceIdStop,
              std::uint8_t repetition);
    /// Starts several players in step, without stopping them first.
    void Play(std::span<const DalvaneAPI::DataBlocks::ExtendedLEDSequencePlayer> players);
    /// Player 255 stands for all.
    void Stop(std::uint8_t playerId);
    void SaveSequenceAt(std::uint16_t sequenceId) { SaveSequenceAt(sequenceId, SequenceConfig); }
    void SaveSequenceAt(std::uint16_t sequenceId, const DalvaneAPI::DataBlocks::LEDConfig& config);

private:
    void Initialize() override;
    void Shutdown() override;
    void HandleLEDEvent(std::uint8_t playerID, std::uint8_t state);
};

}  // namespace nubo
