#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "protocol/blocks/led_config.h"
#include "vexo/shell/leds/led_mask.h"

namespace nubo {
class LEDMatrixManager;
class NuboController;
}  // namespace nubo

namespace vexo {

enum class LedEffect { Victory, Defeat, Scanning, Error, ShadowColumns, FollowMag };
enum class LED_COLOR { CYAN, BLUE, GREEN, MAGENTA, ORANGE, PURPLE, RED, WHITE, YELLOW };

/// One step of an effect: a sequence that is stored on the board, and when and how to start it.
struct SequenceStep {
    int id = 0;
    int player_id = 0;
    DalvaneAPI::DataBlocks::LEDConfig sequenceLedConfig;
    float timeToWait = 0.1f;  ///< Real seconds after the step before.
    int repeatNumber = 1;     ///< 0 repeats for ever.
};

/// Named light effects on the board's LEDs. The board does the animating: its sequences are defined once for each
/// connection, by `StartInitLed`, and then only started and stopped. Without a board, nothing is sent.
class VexoLEDs : public engine::Component {
public:
    using LEDConfig = DalvaneAPI::DataBlocks::LEDConfig;
    using MATRIX_GROUP = LEDConfig::MATRIX_GROUP;
    using MATRIX_INTENSITY_MODE = LEDConfig::MATRIX_INTENSITY_MODE;

    static inline engine::Ref<VexoLEDs> instance;  ///< The first one created.

    LED_COLOR waitingColor = LED_COLOR::CYAN;
    LED_COLOR scanningColor = LED_COLOR::BLUE;
    LED_COLOR followingColor = LED_COLOR::BLUE;
    LED_COLOR successColor = LED_COLOR::GREEN;
    LED_COLOR errorColor = LED_COLOR::RED;
    engine::Ref<nubo::LEDMatrixManager> lm;
    bool idle_leds_active = false;
    int lastLedStatus = 0;  ///< A bit for each step of `ShadowColumns` that is lit.

    static void describe(engine::Describe<VexoLEDs>& type);

    /// Defines every effect but `ShadowColumns` anew, over a second of game time. Replaces a set-up that still runs.
    void StartInitLed();
    void SetupFollowMag();
    void SetShadowSideSequence();

    /// Stops nothing first.
    void PlaySequence(LedEffect effectToPlay) { start_routine(PlaySequenceCO(effectToPlay)); }
    /// Ends when the last step has been started.
    engine::Routine PlaySequenceCO(LedEffect effectToPlay);
    void StopSequence(LedEffect effectToPlay);
    void StopLeds();
    /// Shows a level from 0 to 1 with `ShadowColumns`, one command a frame.
    engine::Routine ModifyShadowIntensity(float intensity);

    void PulseLedsWaiting();
    void LedsFollowingMagnet();
    /// The board's idle animation, in green. It blocks while it runs.
    void PulseIdleLeds();
    /// The same, logging any error.
    void pulse_leds_mth();

    void SetSequence(std::uint8_t sequenceId, const LEDConfig& config);
    void PlaySequence(std::uint8_t playerId, std::uint8_t sequenceIdStart, std::uint8_t sequenceIdStop,
                      std::uint8_t repeat = 1, bool stopLeds = false);
    void PlayLEDConfig(const LEDConfig& config, std::uint8_t playerId, std::uint8_t sequenceIdStart,
                       std::uint8_t sequenceIdStop, std::uint8_t repeat = 1, bool stopLeds = true);
    void SingleSequenceLoop(LED_COLOR ledColor, MATRIX_INTENSITY_MODE ledMode = MATRIX_INTENSITY_MODE::BREATH,
                            std::uint16_t ledMask = LEDMask::ALL, bool stopLeds = true);
    void SingleSequenceLoop(const LEDConfig& config, bool stopLeds = true);

    static LEDConfig GetNewConfig(LED_COLOR ledColor, std::uint16_t ledMask,
                                  MATRIX_INTENSITY_MODE ledMode = MATRIX_INTENSITY_MODE::BREATH,
                                  MATRIX_GROUP group = MATRIX_GROUP::G_0_15, float duration = 1);
    /// The lowest `len` bits, at least one, most significant first.
    static std::string ToBin(int value, int len);

private:
    struct Beat {
        std::uint16_t mask;
        float wait;
        int repeat = 1;
    };
    static constexpr std::array shadowIntensities{0.33f, 0.66f, 1.0f};

    void on_create() override;
    void on_start() override;

    engine::Routine InitLeds();
    void SetupScanning();
    void SetupVictory();
    void SetupDefeat();
    void SetupError();
    void define(LedEffect effect, LED_COLOR color, std::initializer_list<Beat> beats);
    void BeginSequence(int start_player_id) { global_player_index = start_player_id; }
    void EndSequence() { global_player_index = -1; }
    void SetSequenceStep(LedEffect ledEffect, std::uint16_t mask, float timeToWait, LEDConfig config,
                         int repeatNumber = 1);

    /// A copy, since the effects may be redefined while one plays. Empty, with a warning, when it is not defined.
    std::vector<SequenceStep> recipe(LedEffect effect) const;
    void play(const SequenceStep& step, int repeat);
    void stop(const SequenceStep& step);
    /// Null without a board.
    DalvaneAPI::DataBlocks::LEDDataBlock* board_leds() const;
    engine::Ref<nubo::LEDMatrixManager> _ledManager();

    std::map<LedEffect, std::vector<SequenceStep>> ledSequenceCollections;
    int sequenceIndex = 0;
    int global_player_index = -1;
    engine::Ref<nubo::NuboController> _controller;
    engine::RoutineHandle set_up_;
};

}  // namespace vexo
