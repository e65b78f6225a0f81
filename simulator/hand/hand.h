#pragma once

#include <functional>

#include "engine/scene/world.h"
#include "simulator/board/board.h"

namespace sim {

/// A child's hand on the toy catapult of the tabletop's board. It moves the toy only when told to, and then in the way
/// that a real one moves: the game takes any fast closing of the arm for a release, and no jump to rest for one.
class Hand : public engine::System {
public:
    /// Where the toy is, as the player sees the board.
    struct Stance {
        float x = 0, z = 0;  ///< Centimetres from the middle.
        float aim = 0;       ///< Degrees to the right.
        bool lifted = false;
    };

    /// The arm cannot swing fast enough from any less.
    static constexpr float least_load = 0.2f;

    /// Whether the board lies the other way round, as it does for a left-handed player.
    std::function<bool()> board_is_turned = [] { return false; };

    const Stance& stance() const { return stance_; }
    /// Also puts the toy on the board.
    void set_stance(const Stance& stance);

    /// 0 is at rest and 1 fully pulled. More takes effect at once; less is eased, so that it does not fire.
    void pull(float load);
    /// Lets the arm swing shut, which takes about this long. From less than `least_load` it is eased instead.
    void let_go(double seconds);
    /// What it was last told to pull; 0 after letting go.
    float load() const { return wanted_load_; }
    bool swinging() const { return swing_ends_at_.has_value(); }

    /// Presses or releases the button that has this meaning for the player.
    void set_button(Button button, bool down) const;

    void end_frame() override;

private:
    void move_toy();

    Stance stance_;
    float load_ = 0, wanted_load_ = 0;
    std::optional<double> swing_ends_at_;  ///< Real seconds.
    std::int64_t swing_began_in_frame_ = 0;
    bool on_board_ = false, placed_for_turned_board_ = false;
};

}  // namespace sim
