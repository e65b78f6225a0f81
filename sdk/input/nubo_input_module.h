#pragma once

#include "engine/ui/events/input_module.h"

namespace nubo {

class NuboInput;

/// Adds the board's cursor to the usual ways of working the UI: Circle presses what lies under it, and submits it on
/// release. The buttons come from the `NuboInput` on its own object; without one the cursor only hovers.
///
///     NuboInputModule: {NuboCursorObject: Cursor}
class NuboInputModule : public engine::ui::InputModule {
public:
    engine::Ref<engine::Object> NuboCursorObject;

    static void describe(engine::Describe<NuboInputModule>& type);
    static bool ShouldStartDrag(engine::Vec2 pressPos, engine::Vec2 currentPos, float threshold, bool useDragThreshold);

private:
    void on_start() override;
    void process() override;

    static void drag(engine::ui::PointerEvent& pointer);
    void press(engine::ui::PointerEvent& pointer);
    static void release(engine::ui::PointerEvent& pointer);

    static constexpr float _multipleClicksTimeout = 0.5f;  ///< Real seconds.
    static constexpr float _maxInteractDistance = 1.5f;    ///< What is hit further away is not pressed.

    engine::Ref<NuboInput> _nuboInput;
    float _lastClickTime = 0;
};

}  // namespace nubo
