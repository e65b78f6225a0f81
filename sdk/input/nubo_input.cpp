/*
 * Turns the board's button reports into states that hold for a whole frame. `HandleInputEvent`
 * queues each report under `mutex_`; `begin_frame` clears the last frame's edges and applies the
 * queue before anything reads it, and `late_update` adds up the held times.
 */
#include "sdk/input/nubo_input.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/world.h"
#include "protocol/device.h"

namespace nubo {
namespace {

/// The moment at which a frame's input is settled, before anything reads it.
struct InputStage : engine::System {
    engine::Event<> on_frame;

    void read_input() override { on_frame(); }
};

}  // namespace

void NuboInput::describe(engine::Describe<NuboInput>& type) {
    type.extends<NuboComponent>();
    type.property("AnyButton", &NuboInput::AnyButton);
}
ENGINE_TYPE(NuboInput);

void NuboInput::Initialize() {
    // Subscribes once, however often this runs: a second `begin_frame` in a frame would clear the
    // edges that the first had set.
    if (!frames_) frames_ = engine::world().system<InputStage>().on_frame.subscribe([this] { begin_frame(); });
    listen(device()->Event().OnButtonEvent, &NuboInput::HandleInputEvent);
    subscribe(messages::button_event);
}

void NuboInput::Shutdown() { release_board(); }

void NuboInput::HandleInputEvent(std::uint8_t id, std::uint8_t state) {
    // The id later indexes `_buttons` without a check, so 11 and above must be dropped here.
    if (id >= _buttons.size() || state > 1) return;
    engine::Clock::stir();
    const bool has_opposite = id >= static_cast<int>(NuboButtons::Cross) && id < static_cast<int>(NuboButtons::Home);
    // Flipping the lowest bit swaps 2 with 3, 4 with 5 and 6 with 7. Home, 8, has no partner and
    // is left out by the range.
    if (const auto controller = Controller(); has_opposite && controller && controller->LeftHanded) id ^= 1;
    const std::lock_guard lock(mutex_);
    pending_.push_back({id, state == 1});
}

void NuboInput::begin_frame() {
    for (NuboButton& button : _buttons) button.pressed = button.released = false;
    const std::lock_guard lock(mutex_);
    auto change = pending_.begin();
    while (change != pending_.end() && apply(*change)) ++change;
    // Everything from the first refused change on stays queued, other buttons included, which
    // keeps the order. Of press, release, press within one frame, the first two show now and the
    // third in the next.
    pending_.erase(pending_.begin(), change);
}

/// False when this frame already shows such a change of that button; it then waits for the next.
bool NuboInput::apply(Change change) {
    NuboButton& button = _buttons[change.id];
    const auto edge = change.down ? &NuboButton::pressed : &NuboButton::released;
    if (button.*edge) return false;
    for (NuboButton* driven : {&button, &_buttons[AnyButtonID]}) {
        driven->held = change.down;
        driven->*edge = true;
    }
    // In the frame that shows the release, the button's held time already reads 0.
    if (!change.down) button.heldTime = 0;
    return true;
}

void NuboInput::late_update() {
    for (NuboButton& button : _buttons) {
        if (button.held) button.heldTime += engine::Clock::delta();
    }
}

}  // namespace nubo
