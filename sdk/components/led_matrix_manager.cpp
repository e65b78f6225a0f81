/*
 * Forwards sequence and player commands to the board's LED codec and mirrors its reports in
 * `IsPlaying`. The commands leave that array alone, so a player just started reads as stopped
 * until the board's event arrives.
 */
#include "sdk/components/led_matrix_manager.h"

#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {

ENGINE_TYPE(LEDMatrixManager);

void LEDMatrixManager::Initialize() {
    device()->LED().StopAll();
    listen(device()->Event().OnLEDEvent, &LEDMatrixManager::HandleLEDEvent);
    subscribe(messages::led_event);
}

void LEDMatrixManager::Shutdown() {
    // The base also calls this when the link has closed. Then there is nothing to stop, and only
    // the handler and the share are given back.
    if (is_connected()) device()->LED().StopAll();
    release_board();
}

void LEDMatrixManager::Play(std::uint8_t playerId, std::uint16_t sequenceIdStart, std::uint16_t sequenceIdStop,
                            std::uint8_t repetition) {
    Stop(playerId);
    if (const auto board = device()) board->LED().Play(playerId, sequenceIdStart, sequenceIdStop, repetition);
}

void LEDMatrixManager::Play(std::span<const DalvaneAPI::DataBlocks::ExtendedLEDSequencePlayer> players) {
    if (const auto board = device()) board->LED().Play(players);
}

void LEDMatrixManager::Stop(std::uint8_t playerId) {
    if (const auto board = device()) board->LED().Stop(playerId);
}

void LEDMatrixManager::SaveSequenceAt(std::uint16_t sequenceId, const DalvaneAPI::DataBlocks::LEDConfig& config) {
    if (const auto board = device()) board->LED().Set_Sequence(sequenceId, config);
}

void LEDMatrixManager::HandleLEDEvent(std::uint8_t playerID, std::uint8_t state) {
    constexpr std::uint8_t all_players = 255;
    // Tested before the range check, which would drop 255. IDs from 32 to 254 are ignored, as they
    // would index past the array.
    if (playerID == all_players) {
        for (auto& playing : IsPlaying) playing = false;
    } else if (playerID < playersCount) {
        IsPlaying[playerID] = state == 1;
    }
}

}  // namespace nubo
