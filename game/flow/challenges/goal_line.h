#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

struct Challenge;

/// What the lines of both lists show.
class GoalLine : public engine::Component {
public:
    engine::Ref<engine::ui::Text> titleText, descriptionText, progressText;
    engine::Ref<engine::ui::Slider> progressSlider;
    engine::Ref<engine::ui::Image> icon;

    static void describe(engine::Describe<GoalLine>& type);

protected:
    void show(const Challenge& goal);
};

}  // namespace game
