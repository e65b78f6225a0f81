#pragma once

#include <array>

#include "sdk/components/nubo_component.h"

namespace nubo {

/// By the ids that they have on the wire.
enum class NuboButtons {
    Cross = 2,
    Circle,
    Dpad_LEFT,
    Dpad_RIGHT,
    Dpad_UP,
    Dpad_DOWN,
    Home,
    Top1 = Cross,
    Top2 = Circle
};

/// The board's buttons as they stand in this frame. What the board reports is applied at the start of a frame, so
/// that each press and release is seen in exactly one. For a left-handed player, opposite buttons trade places.
///
///     NuboInput: {}
class NuboInput : public NuboComponent {
public:
    /// The slot that every button drives.
    static constexpr int AnyButtonID = 0;

    static void describe(engine::Describe<NuboInput>& type);

    bool GetButton(NuboButtons button) const { return slot(button).held; }
    bool GetButtonDown(NuboButtons button) const { return slot(button).pressed; }
    bool GetButtonUp(NuboButtons button) const { return slot(button).released; }
    /// Game seconds.
    float GetButtonHeldTime(NuboButtons button) const { return slot(button).heldTime; }
    bool AnyButton() const { return _buttons[AnyButtonID].held; }
    bool AnyButtonDown() const { return _buttons[AnyButtonID].pressed; }
    bool AnyButtonUp() const { return _buttons[AnyButtonID].released; }

private:
    struct NuboButton {
        bool pressed = false;
        bool released = false;
        bool held = false;
        float heldTime = 0;
    };

    struct Change {
        std::uint8_t id;
        bool down;
    };

    void Initialize() override;
    void Shutdown() override;
    void late_update() override;

    const NuboButton& slot(NuboButtons button) const { return _buttons.at(static_cast<std::size_t>(button)); }
    void HandleInputEvent(std::uint8_t id, std::uint8_t state);
    void begin_frame();
    bool apply(Change change);

    std::array<NuboButton, 11> _buttons;  ///< By id. Main thread.
    engine::Subscription frames_;
    std::mutex mutex_;
    std::vector<Change> pending_;
};

}  // namespace nubo
