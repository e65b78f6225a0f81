#pragma once

#include "engine/ui/controls/button.h"

namespace game {

/// The screen before the game. Play works while a user is logged in.
class GUI_Pregame : public engine::Component {
public:
    engine::Ref<engine::ui::Button> playButton;

    static void describe(engine::Describe<GUI_Pregame>& type);

    void Play();
    /// Fades out, and goes to the game, or to the story for a player who has not begun the tutorial.
    engine::Routine TPlay();

private:
    void on_start() override;
    void update() override;

    engine::RoutineHandle leaving_;
};

}  // namespace game
