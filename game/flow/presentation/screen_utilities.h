#pragma once

// Holds Vsync, UI_FPS and TimeToUIText.

#include <string>

#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

namespace game {

/// Ends once this much real time has passed since its first step, paused or not.
engine::Routine WaitForRealSeconds(float time);

/// Sets the frame rate when it is created.
class Vsync : public engine::Component {
public:
    int Hz = 30;  ///< Only 30 and 60 wait for the display.

    static void describe(engine::Describe<Vsync>& type);

private:
    void on_create() override;
};

/// Shows the last frame's length.
class UI_FPS : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;

    static void describe(engine::Describe<UI_FPS>& type);

private:
    void update() override;
};

/// Shows the three clocks, for testing.
class TimeToUIText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;

    static void describe(engine::Describe<TimeToUIText>& type);

private:
    void update() override;

    double unscaled_time_ = 0;
};

}  // namespace game
