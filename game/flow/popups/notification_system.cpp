/*
 * Queues announcements and shows them one after another in a text or an image popup.
 * RequestNotification only appends to a static queue, so it works before any component exists.
 * StartNotifications opens the first entry, and CloseNotification then either moves on to the next
 * or ends the run and raises the completion event. The flags notificationOpened and closing_ keep
 * a second start or close from disturbing the one in progress.
 */
#include "game/flow/popups/notification_system.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/menu/levels_menu.h"

namespace game {

void NotificationSystem::describe(engine::Describe<NotificationSystem>& type) {
    type.field("textPopup", &NotificationSystem::textPopup);
    type.field("titleTxtPopup", &NotificationSystem::titleTxtPopup);
    type.field("bodyCentered", &NotificationSystem::bodyCentered);
    type.field("imagePopup", &NotificationSystem::imagePopup);
    type.field("titleImgPopup", &NotificationSystem::titleImgPopup);
    type.field("bodyImage", &NotificationSystem::bodyImage);
    type.field("OnCompleteNotification", &NotificationSystem::OnCompleteNotification);
    type.property("notificationOpened", &NotificationSystem::notificationOpened);
    type.method("CloseNotification", &NotificationSystem::CloseNotification);
    // The queue is static and outlives the component, so it is emptied here to keep old requests
    // out of a new world.
    type.on_new_world([] { notificationsQueue.clear(); });
}
ENGINE_TYPE(NotificationSystem);

void NotificationSystem::on_create() {
    if (!instance) instance = this;
}

void NotificationSystem::RequestNotification(std::string title, std::string body,
                                             std::shared_ptr<engine::Sprite> image) {
    // Logged before the push, which moves the title away.
    engine::log_info(" Requested notification >>> {}", title);
    notificationsQueue.push_back({std::move(title), std::move(body), std::move(image)});
}

void NotificationSystem::StartNotifications() {
    if (!instance || notificationsQueue.empty() || instance->notificationOpened) return;
    instance->show_next();
    // The title is read from currentNotification, since show_next has already taken it out of the
    // queue.
    engine::log_info(" Start notification >>> {}", instance->currentNotification.title);
    instance->notificationOpened = true;
}

std::string NotificationSystem::transition(std::string_view direction) const {
    // Gives "NotificationImagePopupIn" with a picture and "NotificationTextPopupOut" without one.
    // It reads currentNotification, so the name for closing must be built before the next entry
    // replaces it.
    return fmt::format("Notification{}Popup{}", currentNotification.bodyImage ? "Image" : "Text", direction);
}

void NotificationSystem::show_next() {
    // The queue must not be empty here; both callers check that beforehand.
    currentNotification = std::move(notificationsQueue.front());
    notificationsQueue.pop_front();
    // Without this reset, the newly shown entry could not be closed.
    closing_ = false;
    if (const auto& picture = currentNotification.bodyImage) {
        titleImgPopup->set_text(currentNotification.title);
        bodyImage->sprite = picture;
        bodyImage->object().get<engine::ui::Box>()->set_size_delta(picture->size());
        bodyImage->object().set_active(true);
    } else {
        titleTxtPopup->set_text(currentNotification.title);
        bodyCentered->set_text(currentNotification.body);
        bodyCentered->object().set_active(true);
    }
    Levels_Menu::PlayAnimTransition(transition("In"));
}

void NotificationSystem::CloseNotification() {
    if (!notificationOpened || std::exchange(closing_, true)) return;
    // Sampled once, so the callback and the code below agree. A request that arrives during the
    // last closing stays queued until StartNotifications is called again.
    const bool more = HasNotificationQueued();
    Levels_Menu::PlayAnimTransition(transition("Out"), [this, more] {
        if (more) show_next();
    });
    if (more) return;
    // Cleared before the event, so a handler can call StartNotifications and have it take effect.
    notificationOpened = false;
    OnCompleteNotification();
}

ENGINE_TYPE(ParentalManager);

void ParentalManager::on_create() {
    if (!instance) instance = this;
}

}  // namespace game
