#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Animator;
class Sprite;
namespace ui {
class Box;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace vexo {

class AchievementSystemCore;

/// A parent's reaction to a completed challenge.
struct Notification {
    int imageIndex = 0;  ///< Into `emoteSprites`.
    std::string id;      ///< The achievement's.
    std::string guid;    ///< The challenge's token.
};

/// Shows parents' reactions one at a time, while the game allows it. Bind the panel's button to `NextNotification`.
class ParentalNotificationManager : public engine::Component {
public:
    /// The first one created.
    static inline engine::Ref<ParentalNotificationManager> I;

    engine::Ref<engine::ui::Image> notificationImage;  ///< The panel. Its object is active while one is shown.
    engine::Ref<engine::ui::Image> emoteImage;
    engine::Ref<engine::ui::Text> titleText, descriptionText;
    engine::Ref<engine::ui::Box> toPosition;  ///< Where the sliding display stops.
    /// By the emoji's number. One that is out of range shows the first.
    std::vector<std::shared_ptr<engine::Sprite>> emoteSprites;
    float notificationSpeed = 0.5f;                      ///< Real seconds of one slide.
    float notificationDelay = 3;                         ///< Game seconds between the two slides.
    engine::Ref<engine::Animator> notificationAnimator;  ///< Looked up among the children when unset.
    std::string openAnimation, closeAnimation;

    static void describe(engine::Describe<ParentalNotificationManager>& type);

    void Initialize(engine::Ref<AchievementSystemCore> achievementSystem) { _achievementSystem = achievementSystem; }
    bool CanShowNotification() const { return canShowNotification; }
    void set_CanShowNotification(bool can_show);

    /// Takes the logged user's reactions from the hub, and shows them if it may.
    void ReceiveNotification();
    /// The reaction counts as seen from here on.
    void ShowNotification(Notification notification);
    /// The player dismisses the one that is shown.
    void NextNotification();
    /// Slides one in and out again, without waiting for the player.
    engine::Routine ShowNotificationCO(Notification notification);

private:
    void on_create() override;
    engine::Routine serve();
    engine::Routine dismiss();
    engine::Routine slide(engine::Vec2 from, engine::Vec2 to);
    void fill(const Notification& notification);

    bool canShowNotification = false;
    std::deque<Notification> notificationsQueue;
    bool notificationInProgress = false;
    bool showingNotification = false;
    engine::RoutineHandle handleNotificationCO;
    engine::RoutineHandle dismissal_;
    engine::Ref<AchievementSystemCore> _achievementSystem;
};

}  // namespace vexo
