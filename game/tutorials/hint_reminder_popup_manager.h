#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

/// Reminds a player who has bananas of the hint button, at ever longer intervals. The popup is its first child.
class HintReminderPopupManager : public engine::Component {
public:
    float showDelay = 25;  ///< Game seconds, as the other two.
    float onScreenTime = 5;
    float timeToAddOnEachCycle = 10;
    engine::Ref<engine::ui::Image> imageToChange;
    std::shared_ptr<engine::Sprite> rightButtonSprite, leftButtonSprite;  ///< The button, for each hand.

    static void describe(engine::Describe<HintReminderPopupManager>& type);

    /// A level has started.
    void Init();
    /// Starts the wait again.
    void OnHint();
    /// Holds the reminder back while the first levels have lessons of their own.
    static bool CheckTutorial();

private:
    void on_loaded() override { startingDelay = showDelay; }

    engine::Routine ShowHintHintCO();
    engine::Routine ShowPopup();

    float startingDelay = 0;
    engine::RoutineHandle showHintPopupRoutine, popup_;
    engine::Subscription hint_given_;
};

}  // namespace game
