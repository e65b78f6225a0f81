#pragma once

#include <functional>
#include <optional>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "simulator/board/board.h"

namespace sim {

/// Works the hand with the mouse and the keyboard, for those who have no board. It leaves alone whatever begins on the
/// UI, and the keyboard while a text field has it.
///
/// A drag is a slingshot: back pulls the arm, sideways aims the other way, and letting go shoots. `ToyPanel` lists the
/// rest.
class ToyControls : public engine::Component {
public:
    /// Whether a drag with the left button slides the toy, as that with the right one always does: where the screen
    /// shows the toy being moved, a drag should move it, not turn it.
    std::function<bool()> left_drag_slides = [] { return false; };
    /// The board's button, if any, that a click at this pixel stands for: where the screen lights the place of a
    /// button of the board, clicking that place presses it.
    std::function<std::optional<Button>(engine::Vec2)> button_shown_at = [](engine::Vec2) { return std::nullopt; };

private:
    struct Drag {
        engine::Vec2 start;
        float start_aim = 0;
        bool pulling = false;  ///< It has moved too far to be a tap.
        bool sliding = false;  ///< It moves the toy about, and neither aims nor pulls.
    };

    void update() override;

    void follow_pull_drag();
    void follow_slide_drag();
    void slide_with_pointer();
    void follow_arrows();
    void follow_other_keys();
    engine::Routine swap_tag();
    void tilt_board();
    void press_board_buttons();
    void press_shown_button();

    void pull(float load);
    void aim(float degrees);
    void slide(engine::Vec2 centimetres);
    void shoot_when_ready();

    std::optional<Drag> drag_;
    std::optional<Button> clicked_button_;
    engine::RoutineHandle swapping_tag_;
    bool sliding_ = false;
    double pull_began_ = 0;  ///< Real seconds.
    bool release_due_ = false;
    float last_load_ = 0.5f;  ///< Where the keyboard's next pull starts.
};

}  // namespace sim
