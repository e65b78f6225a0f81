#pragma once

#include "engine/ui/controls/dropdown.h"
#include "sdk/components/led_matrix_manager.h"
#include "sdk/components/magnet_tracker.h"
#include "sdk/components/rfid_reader.h"

namespace nubo {

/// Checks that the toy on the board is the one chosen in the list, by its tag and its magnet, and tells the result in
/// words and on the LEDs. Its object also needs a `MagnetTracker`, an `RFIDReader` and an `LEDMatrixManager`.
///
///     AccessoryRecognition: {HelpMessage: Help, AccessoryDropdown: Choice}
class AccessoryRecognition : public engine::Component {
public:
    /// By the product ids in their tags.
    enum class AccessoryPID : std::uint32_t { Wand = 1, Spaceship, Catapult };
    enum class IdentificationState { Idle, Pending, Success, Invalid };

    engine::Ref<engine::ui::Text> HelpMessage;
    engine::Ref<engine::ui::Dropdown> AccessoryDropdown;  ///< Without one, no toy is accepted.
    engine::Color PendingColor{1, 0.92156863f, 0.015686275f};
    engine::Color SuccessColor = engine::Color::green;
    engine::Color InvalidColor = engine::Color::red;
    float LEDIntensity = 0.5f;  ///< 0 to 1.

    static void describe(engine::Describe<AccessoryRecognition>& type);

private:
    void on_start() override;
    void update() override;

    engine::Routine start_rings();
    void judge_toy();
    /// Recolours the rings, which go on breathing.
    void store_rings(engine::Color colour);
    void enter(IdentificationState state, engine::Color rings, std::string help);

    engine::Ref<MagnetTracker> _magnetTracker;
    engine::Ref<RFIDReader> _rfidReader;
    engine::Ref<LEDMatrixManager> _ledManager;
    AccessoryPID _targetAccessory{};
    IdentificationState _identificationState = IdentificationState::Idle;
};

}  // namespace nubo
