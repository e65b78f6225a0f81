#pragma once

#include "engine/ui/box.h"
#include "engine/ui/controls/control.h"

namespace engine::ui {

/// A value along a horizontal track; a progress bar when it is not interactable.
///
///     Slider: {min: 0, max: 10, value: 4, fill: Track/Fill, handle: Track/Handle}
class Slider final : public Control, public DragHandler {
public:
    float min = 0, max = 1;
    bool whole_numbers = false;
    Ref<Box> fill;    ///< Stretched from the left of its parent as far as the value.
    Ref<Box> handle;  ///< Anchored at the value within its parent.
    Event<float> on_changed;

    static void describe(Describe<Slider>& type);

    float value() const { return value_; }
    /// Clamped to the range.
    void set_value(float value);

private:
    void constrain(int axis) override;
    void read_keys() override;
    void on_pointer_down(const PointerEvent& pointer) override;
    void on_drag(const PointerEvent& pointer) override;

    float value_ = 0;
};

}  // namespace engine::ui
