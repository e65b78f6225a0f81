#pragma once

#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "sdk/components/led_matrix_manager.h"

namespace nubo {

/// Shows what the `LEDMatrixManager` on its object can do: eight animations, and words in a 4 x 4 font. Each edits the
/// manager's shared step, and keeps what it does not set. Some block for up to two seconds, to stagger their players.
///
///     LEDMatrixSample: {DefaultColor: blue, DefaultIntensity: 0.5, MessageField: Word, FlipToggle: Flip}
class LEDMatrixSample : public engine::Component {
public:
    engine::Color DefaultColor = engine::Color::blue;
    float DefaultIntensity = 0.5f;  ///< 0 to 1.
    engine::Ref<engine::ui::InputField> MessageField;
    engine::Ref<engine::ui::Toggle> FlipToggle;       ///< Turns the letters upside down.
    engine::Ref<engine::ui::Text> PlayersStatusText;  ///< Optional.

    static void describe(engine::Describe<LEDMatrixSample>& type);

    void IdleBreathAnim_ButtonClick();
    void SpinningWheelAnim_ButtonClick();
    void CoreBreathAnim_ButtonClick();
    void ReversedCoreBreathAnim_ButtonClick();
    void RainbowAnim_ButtonClick();
    void FillGaugeAnim_ButtonClick();
    void FollowMagnetAnim_ButtonClick();
    void BubblesAnim_ButtonClick();
    void Stop_ButtonClick();
    void DisplayMessage();
    void RefreshPlayersStatus();

    /// A mask for each letter from A to Z, in either case. Everything else is skipped.
    static std::vector<std::uint16_t> ParseMessage(std::string_view msg);
    /// Turns the picture half round.
    static std::uint16_t ReverseMask(std::uint16_t mask);

private:
    using LEDConfig = DalvaneAPI::DataBlocks::LEDConfig;

    void on_start() override;
    void update() override;

    /// Each gives the shared step, in the default colour and intensity.
    LEDConfig& prepare(LEDConfig::MATRIX_GROUP group, LEDConfig::MATRIX_INTENSITY_MODE mode);
    LEDConfig& prepare_breath(LEDConfig::MATRIX_GROUP group, float seconds);
    void store(std::span<const std::uint16_t> masks, std::uint16_t first_sequence = 0);
    /// Stores the masks, and starts a player on each of them in turn, pausing between them (and before the first too,
    /// if asked).
    void stagger(std::span<const std::uint16_t> masks, double pause_seconds, bool pause_first = false);
    void play_through_colours();

    engine::Ref<LEDMatrixManager> _ledManager;
    double _statusRefreshTimestamp = 0;
};

}  // namespace nubo
