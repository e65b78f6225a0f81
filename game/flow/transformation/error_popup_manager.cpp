/*
 * Fades a background in while a panel slides to its zero position with a translated message, then
 * sends both back by itself. `show` starts the two movements side by side; the end of the slide
 * starts the wait of `showingTime`, and the end of the wait starts the two closing movements. Both
 * take their timing from `ease`, so they last equally long. `Hide` cuts the chain short through
 * the kept handles.
 */
#include "game/flow/transformation/error_popup_manager.h"

#include "engine/scene/describe.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/localization/localization.h"

namespace game {

void ErrorTexts::describe(engine::Describe<ErrorTexts>& type) { type.field("body", &ErrorTexts::body); }

void ErrorPopupManager::describe(engine::Describe<ErrorPopupManager>& type) {
    type.field("popupBackground", &ErrorPopupManager::popupBackground);
    type.field("popup", &ErrorPopupManager::popup);
    type.field("bodyText", &ErrorPopupManager::bodyText);
    type.field("transitionTime", &ErrorPopupManager::transitionTime);
    type.field("startedPos", &ErrorPopupManager::startedPos);
    type.field("showingTime", &ErrorPopupManager::showingTime);
    type.field("backgroundColor", &ErrorPopupManager::backgroundColor);
    type.field("noMagnetError", &ErrorPopupManager::noMagnetError);
    type.field("noRFIDError", &ErrorPopupManager::noRFIDError);
    type.field("wrongRFID", &ErrorPopupManager::wrongRFID);
    type.method("ShowNoMagnetError", &ErrorPopupManager::ShowNoMagnetError);
    type.method("ShowNoRFIDError", &ErrorPopupManager::ShowNoRFIDError);
    type.method("ShowWrongRFIDError", &ErrorPopupManager::ShowWrongRFIDError);
    type.method("Hide", &ErrorPopupManager::Hide);
}
ENGINE_TYPE(ErrorPopupManager);

void ErrorPopupManager::show(const ErrorTexts& message) {
    bodyText->set_text(Localization::getTranslation(message.body));
    backgroundColorCO = start_routine(ShowBackgroundCO(true));
    enteringCO = start_routine(TogglePanel(true));
}

void ErrorPopupManager::Hide() {
    if (isShowing) {
        enteringCO.stop();
        showingCO.stop();
        backgroundColorCO.stop();
    }
    popupBackground->object().set_active(false);
}

// Steps by real time, so a stopped game clock does not hold it up. Inside the loop the share stays
// below 1, so the last `apply(1)` is what puts the exact end value in place. With a
// `transitionTime` of 0 the loop and its division are skipped and only that call remains.
engine::Routine ErrorPopupManager::ease(std::function<void(float)> apply) {
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Clock::real_delta()) {
        apply(engine::smooth_step(0, 1, elapsed / transitionTime));
        co_await engine::next_frame();
    }
    apply(1);
}

// Slides from wherever the panel stands, not from a fixed start. From (0, 3000) to zero, a share
// of 0.5 puts it at (0, 1500).
engine::Routine ErrorPopupManager::TogglePanel(bool show) {
    const engine::Vec2 from = popup->anchored_position(), to = show ? engine::Vec2::zero : startedPos;
    co_await ease([&](float share) { popup->set_anchored_position(lerp(from, to, share)); });
    if (show) showingCO = start_routine(ShowingCO());
}

engine::Routine ErrorPopupManager::ShowingCO() {
    co_await engine::real_seconds(showingTime);
    isShowing = false;
    start_routine(TogglePanel(false));
    start_routine(ShowBackgroundCO(false));
}

engine::Routine ErrorPopupManager::ShowBackgroundCO(bool show) {
    isShowing = true;
    if (show) popupBackground->object().set_active(true);
    co_await ease([&](float share) {
        popupBackground->color = lerp(engine::Color::clear, backgroundColor, show ? share : 1 - share);
    });
    // Only after the fade, which could not be seen on an inactive object.
    if (!show) popupBackground->object().set_active(false);
}

}  // namespace game
