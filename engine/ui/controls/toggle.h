#pragma once

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// `Toggle: {on: true, checkmark: Check, on_changed: Settings.set_music}`
class Toggle final : public Control, public SubmitHandler {
public:
    Ref<Object> checkmark;  ///< Active while it is on.
    Event<bool> on_changed;

    static void describe(Describe<Toggle>& type);

    bool on() const { return on_; }
    void set_on(bool on);

private:
    void constrain(int axis) override;
    void on_pointer_click(const PointerEvent&) override { on_submit(); }
    void on_submit() override;

    bool on_ = false;
};

}  // namespace engine::ui
