#include "sdk/accessories/accessory_recognition.h"

#include "engine/scene/describe.h"
#include "sdk/utility/led_colors.h"

namespace nubo {
namespace {

using DalvaneAPI::DataBlocks::LEDConfig;
using enum AccessoryRecognition::IdentificationState;

std::string name_of(AccessoryRecognition::AccessoryPID accessory) { return engine::encode(accessory).to_string(); }

}  // namespace

void AccessoryRecognition::describe(engine::Describe<AccessoryRecognition>& type) {
    type.field("HelpMessage", &AccessoryRecognition::HelpMessage);
    type.field("AccessoryDropdown", &AccessoryRecognition::AccessoryDropdown);
    type.field("PendingColor", &AccessoryRecognition::PendingColor);
    type.field("SuccessColor", &AccessoryRecognition::SuccessColor);
    type.field("InvalidColor", &AccessoryRecognition::InvalidColor);
    type.field("LEDIntensity", &AccessoryRecognition::LEDIntensity);
    type.property("_identificationState", &AccessoryRecognition::_identificationState);
}
ENGINE_TYPE(AccessoryRecognition);

void AccessoryRecognition::on_start() {
    _magnetTracker = object().get<MagnetTracker>();
    _rfidReader = object().get<RFIDReader>();
    _ledManager = object().get<LEDMatrixManager>();
    _identificationState = Pending;
    start_routine(start_rings());
    if (!AccessoryDropdown) return;

    const auto choose = [this](int option) { _targetAccessory = static_cast<AccessoryPID>(option + 1); };
    AccessoryDropdown->on_changed.add(*this, choose);
    for (const auto accessory : {AccessoryPID::Wand, AccessoryPID::Spaceship, AccessoryPID::Catapult})
        AccessoryDropdown->options.push_back({name_of(accessory)});
    AccessoryDropdown->set_value(1);
    choose(AccessoryDropdown->value());
}

engine::Routine AccessoryRecognition::start_rings() {
    co_await engine::until([this] { return _ledManager->Controller() && _ledManager->Controller()->IsConnected(); });
    LEDConfig& step = _ledManager->SequenceConfig;
    step.set_Group(LEDConfig::MATRIX_GROUP::G_0_15);
    step.set_Mode(LEDConfig::MATRIX_INTENSITY_MODE::BREATH);
    step.set_Intensity(to_led_level(LEDIntensity));
    step.set_Duration(2);
    step.set_Frequency(0.5f);
    store_rings(_identificationState == Success   ? SuccessColor
                : _identificationState == Invalid ? InvalidColor
                                                  : PendingColor);
    for (std::uint8_t ring = 0; ring < led_rings.size(); ++ring) {
        if (ring > 0) engine::Clock::sleep(0.4);
        _ledManager->Play(ring, ring, ring, 0);
    }
}

void AccessoryRecognition::store_rings(engine::Color colour) {
    _ledManager->SequenceConfig.set_RGB(ColorToRGBArray(colour));
    for (std::uint16_t sequence = 0; const std::uint16_t ring : led_rings) {
        _ledManager->SequenceConfig.set_Mask(ring);
        _ledManager->SaveSequenceAt(sequence++);
    }
}

void AccessoryRecognition::enter(IdentificationState state, engine::Color rings, std::string help) {
    _identificationState = state;
    store_rings(rings);
    HelpMessage->set_text(std::move(help));
}

void AccessoryRecognition::update() {
    const bool toy_present = _rfidReader->IsAnyTagPresent();
    if (_identificationState == Pending && toy_present) judge_toy();
    if (_identificationState != Pending && !toy_present) enter(Pending, PendingColor, "");
}

void AccessoryRecognition::judge_toy() {
    const bool right_toy = _rfidReader->IsTagPresent(static_cast<std::uint32_t>(_targetAccessory));
    const bool tracked = _magnetTracker->IsTracking();
    const std::string name = name_of(_targetAccessory);
    if (right_toy && tracked) {
        HelpMessage->color = engine::Color::green;
        return enter(Success, SuccessColor, fmt::format("{0} accessory recognition successful !", name));
    }
    std::string help = HelpMessage->text();
    if (!right_toy) help += fmt::format("Invalid accessory, place the {0} at the center of Nubo's surface.\n", name);
    if (!tracked) help += "The Nubo power bar is not plugged onto the accessory.\n";
    HelpMessage->color = engine::Color::yellow;
    enter(Invalid, InvalidColor, std::move(help));
}

}  // namespace nubo
