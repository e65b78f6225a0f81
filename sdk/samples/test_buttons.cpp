#include "sdk/samples/test_buttons.h"

#include <algorithm>

#include "engine/scene/describe.h"

namespace nubo {

using enum NuboButtons;

void TestButtons::describe(engine::Describe<TestButtons>& type) {
    type.field("DPAD", &TestButtons::DPAD);
    type.field("Home_btn", &TestButtons::Home_btn);
    type.field("Cross_btn", &TestButtons::Cross_btn);
    type.field("Circle_btn", &TestButtons::Circle_btn);
}
ENGINE_TYPE(TestButtons);

void TestButtons::on_start() {
    if (!DPAD || !Home_btn || !Cross_btn || !Circle_btn) return set_enabled(false);
    _nuboInput = object().get<NuboInput>();
    _dpadRenderer = DPAD->get<engine::Renderer>();
    for (const auto& [button, part] : {std::pair{Home, Home_btn}, {Cross, Cross_btn}, {Circle, Circle_btn}})
        keys_.push_back({button, part->get<engine::Renderer>(), part->position()});
    _releasedColor = keys_.front().renderer->color();
}

void TestButtons::update() {
    for (const Key& key : keys_) {
        if (_nuboInput->GetButtonDown(key.button)) show(key, true);
        if (_nuboInput->GetButtonUp(key.button)) show(key, false);
    }
    const bool pad_held = std::ranges::any_of(std::array{Dpad_UP, Dpad_DOWN, Dpad_LEFT, Dpad_RIGHT},
                                              [this](NuboButtons way) { return _nuboInput->GetButton(way); });
    _dpadRenderer->set_color(pad_held ? _pressedColor : _releasedColor);
}

void TestButtons::show(const Key& key, bool pressed) const {
    constexpr float travel = 0.01f;
    key.renderer->set_color(pressed ? _pressedColor : _releasedColor);
    key.renderer->object().set_position(key.released_position + engine::Vec3::down * (pressed ? travel : 0));
}

}  // namespace nubo
