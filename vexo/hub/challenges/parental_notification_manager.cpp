/*
 * Queues parents' reactions and shows them one after another on a single panel.
 * ReceiveNotification rebuilds the queue and starts serve, which opens the panel for the head and
 * then waits frame by frame on showingNotification. NextNotification starts dismiss, which closes
 * the panel and clears that flag, so serve moves on. ShowNotificationCO is a separate display that
 * slides the panel in and out by itself and shares only notificationInProgress, the panel and its
 * contents with the queue.
 */
#include "vexo/hub/challenges/parental_notification_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vexo/hub/challenges/achievement_system_core.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/local_records.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

void ParentalNotificationManager::on_create() {
    if (!I) I = this;
    if (!notificationAnimator) notificationAnimator = object().get_in_children<engine::Animator>();
    notificationImage->object().set_active(false);
}

void ParentalNotificationManager::set_CanShowNotification(bool can_show) {
    canShowNotification = can_show;
    // Turning it off does not close an open panel; serve tests the flag before it shows the next
    // one.
    if (can_show) ReceiveNotification();
}

void ParentalNotificationManager::ReceiveNotification() {
    const Challenges_Reactions reactions = Challenges::instance().get_all_challenges_reactions();
    // The queue is replaced, not extended, so repeated calls do not pile up the same reactions.
    notificationsQueue.clear();
    for (std::size_t i = 0; i < reactions.tokens.size(); ++i) {
        Notification notification{reactions.emojis[i], reactions.contents[i], reactions.tokens[i]};
        // Of several reactions with the same token only the first is kept.
        if (std::ranges::count(notificationsQueue, notification.guid, &Notification::guid) == 0) {
            notificationsQueue.push_back(std::move(notification));
        }
    }
    // A running serve picks up the refilled queue by itself, and a second one would fight over the
    // panel. notificationInProgress also covers a display that was started without serve.
    if (!handleNotificationCO.running() && canShowNotification && !notificationInProgress) {
        handleNotificationCO = start_routine(serve());
    }
}

engine::Routine ParentalNotificationManager::serve() {
    while (!notificationsQueue.empty() && canShowNotification) {
        // The argument is a copy, so a refill of the queue while the panel is open cannot touch
        // what is shown.
        ShowNotification(notificationsQueue.front());
        if (notificationAnimator) notificationAnimator->play(openAnimation);
        while (showingNotification) co_await engine::next_frame();
        // The queue may have been refilled meanwhile. A head that goes unseen comes back with the next refill.
        if (!notificationsQueue.empty()) notificationsQueue.pop_front();
    }
}

void ParentalNotificationManager::ShowNotification(Notification notification) {
    fill(notification);
    notificationInProgress = true;
    Challenges::instance().mark_challenge_reaction_notified(notification.guid);
    showingNotification = true;
    notificationImage->object().set_active(true);
}

void ParentalNotificationManager::fill(const Notification& notification) {
    // A negative index becomes a huge unsigned number and so counts as out of range. With three
    // sprites, 2 shows the third, while 5 and -1 show the first.
    const auto emoji = static_cast<std::size_t>(notification.imageIndex);
    if (!emoteSprites.empty()) emoteImage->sprite = emoteSprites[emoji < emoteSprites.size() ? emoji : 0];

    AchievementSystemCore::Achievement_Text_Data texts;
    const auto id = parse_decimal(notification.id);
    // If the id is no number or no achievement system was set, both texts stay empty and the panel
    // opens without a title.
    if (id && _achievementSystem) texts = _achievementSystem->GetAchievementFromId(*id);
    titleText->set_text(PlayerSettings::instance()->translate(texts.name));
    descriptionText->set_text(PlayerSettings::instance()->translate(texts.description));
}

void ParentalNotificationManager::NextNotification() {
    // A second tap while the panel closes would dismiss the next reaction unseen.
    if (!dismissal_.running()) dismissal_ = start_routine(dismiss());
}

engine::Routine ParentalNotificationManager::dismiss() {
    if (notificationAnimator) {
        notificationAnimator->play(closeAnimation);
        // Hiding the panel at once would cut the closing animation off.
        co_await engine::seconds(notificationAnimator->state_length());
    }
    notificationImage->object().set_active(false);
    // Comes last because it releases serve. Cleared before the wait, it would let the next
    // reaction open, only to be hidden by this routine.
    notificationInProgress = showingNotification = false;
}

engine::Routine ParentalNotificationManager::ShowNotificationCO(Notification notification) {
    fill(notification);
    notificationInProgress = true;
    // Remembered before the first slide, as the panel has to return here.
    const engine::Vec2 start = notificationImage->object().get<engine::ui::Box>()->anchored_position();
    co_await slide(start, toPosition->anchored_position());
    co_await engine::seconds(notificationDelay);
    co_await slide(toPosition->anchored_position(), start);
    co_await engine::next_frame();
    // Marked only after the panel has slid out, whereas ShowNotification marks on opening.
    Challenges::instance().mark_challenge_reaction_notified(notification.guid);
    notificationInProgress = false;
}

engine::Routine ParentalNotificationManager::slide(engine::Vec2 from, engine::Vec2 to) {
    const auto panel = notificationImage->object().get<engine::ui::Box>();
    // A slide of no length only jumps.
    for (float elapsed = 0; notificationSpeed > 0 && elapsed <= notificationSpeed;) {
        // At a notificationSpeed of 0.5, an elapsed time of 0.25 puts the panel halfway.
        panel->set_anchored_position(engine::lerp(from, to, elapsed / notificationSpeed));
        elapsed += engine::Clock::real_delta();
        co_await engine::next_frame();
    }
    // The last step rarely falls exactly on the end, so the target is set outright.
    panel->set_anchored_position(to);
}

void ParentalNotificationManager::describe(engine::Describe<ParentalNotificationManager>& type) {
    using Self = ParentalNotificationManager;
    type.field("notificationImage", &Self::notificationImage);
    type.field("emoteImage", &Self::emoteImage);
    type.field("titleText", &Self::titleText);
    type.field("descriptionText", &Self::descriptionText);
    type.field("toPosition", &Self::toPosition);
    type.field("emoteSprites", &Self::emoteSprites);
    type.field("notificationSpeed", &Self::notificationSpeed);
    type.field("notificationDelay", &Self::notificationDelay);
    type.field("notificationAnimator", &Self::notificationAnimator);
    type.field("openAnimation", &Self::openAnimation);
    type.field("closeAnimation", &Self::closeAnimation);
    type.property("CanShowNotification", &Self::CanShowNotification);
    type.property("showingNotification", &Self::showingNotification);
    type.method("NextNotification", &Self::NextNotification);
}
ENGINE_TYPE(ParentalNotificationManager);

}  // namespace vexo
