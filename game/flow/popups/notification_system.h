#pragma once

// Holds NotificationSystem and ParentalManager.

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct Notification {
    std::string title;
    std::string body;  ///< Shown only when there is no picture.
    std::shared_ptr<engine::Sprite> bodyImage;
};

/// The game's announcements. They queue up at any time, and the menu shows them one by one, each until it is closed.
class NotificationSystem : public engine::Component {
public:
    static inline engine::Ref<NotificationSystem> instance;  ///< The first one created.

    engine::Ref<engine::Object> textPopup, imagePopup;
    engine::Ref<engine::ui::Text> titleTxtPopup, bodyCentered, titleImgPopup;
    engine::Ref<engine::ui::Image> bodyImage;
    engine::Event<> OnCompleteNotification;  ///< The last one was closed.

    static void describe(engine::Describe<NotificationSystem>& type);

    static void RequestNotification(std::string title, std::string body, std::shared_ptr<engine::Sprite> image = {});
    /// Nothing while one is open.
    static void StartNotifications();
    static bool HasNotificationQueued() { return !notificationsQueue.empty(); }
    /// Ignored while one is closing.
    void CloseNotification();

private:
    void on_create() override;
    void show_next();
    std::string transition(std::string_view direction) const;

    static inline std::deque<Notification> notificationsQueue;

    Notification currentNotification;
    bool notificationOpened = false;
    bool closing_ = false;
};

/// A marker in the scene, without behaviour.
class ParentalManager : public engine::Component {
public:
    static inline engine::Ref<ParentalManager> instance;  ///< The first one created.

private:
    void on_create() override;
};

}  // namespace game
