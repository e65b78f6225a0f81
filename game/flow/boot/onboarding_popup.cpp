/*
 * Pages through the tutorial videos, with one marker for each video. NextVideo and PreviousVideo
 * take the new page number from TutorialVideos and pass it to the markers and buttons. The markers
 * are made in on_enable and their container is emptied in on_disable, so each opening builds them
 * afresh.
 */
#include "game/flow/boot/onboarding_popup.h"

#include "engine/scene/describe.h"
#include "vexo/shell/popups/parts.h"
#include "vexo/shell/popups/popup_manager.h"

namespace game {

void PageMarker::on_create() {
    off = object().child(0);
    on = object().child(1);
}

void PageMarker::EnableMarker(bool enable) {
    on->set_active(enable);
    off->set_active(!enable);
}

ENGINE_TYPE(PageMarker);

void OnboardingPopup::on_enable() {
    BasePopup::on_enable();
    if (videos->NumVideos() == 0) {
        // The manager is still opening this popup, and its open animation would replace a close begun now.
        call_after(0, [] { vexo::PopupManager::instance->CloseTab(); });
        return;
    }
    vexo::PopupManager::instance->HideCloseButton();
    videos->StartVideos();
    InitMarkers();
    // A single video is also the last page, so the continue button shows from the start.
    show_buttons(false, videos->NumVideos() == 1);
}

void OnboardingPopup::on_disable() {
    BasePopup::on_disable();
    // Empties the container; the markers list keeps its old entries until InitMarkers clears it at
    // the next opening.
    vexo::clear_list(*markersContainer);
}

void OnboardingPopup::NextVideo() {
    const int page = videos->NextVideo();
    // A negative page means that there is no next video, and ends the popup.
    if (page < 0) return vexo::PopupManager::instance->CloseTab();
    UpdateMarkers(page);
    // Pages count from 0: with 3 markers, page 2 gives 2 + 1 == 3, and the continue button
    // replaces the next button.
    show_buttons(true, page + 1 == std::ssize(markers));
}

void OnboardingPopup::PreviousVideo() {
    const int page = videos->PrevoiusVideo();
    UpdateMarkers(page);
    // The previous button is hidden on page 0, so a step back begins at a later page and cannot
    // end on the last one.
    show_buttons(page != 0, false);
}

void OnboardingPopup::show_buttons(bool previous, bool last_page) {
    prevButton->set_active(previous);
    nextButton->set_active(!last_page);
    continueButton->set_active(last_page);
}

void OnboardingPopup::InitMarkers() {
    markers.clear();
    for (int page = 0; page < videos->NumVideos(); ++page) {
        markers.push_back(engine::instantiate(markerTemplate, {.parent = markersContainer})->get<PageMarker>());
    }
    UpdateMarkers(0);
}

void OnboardingPopup::UpdateMarkers(int page) {
    if (markers.size() == 1) return markers.front()->object().set_active(false);
    // Exactly one marker is lit: for page 1 of 3 the counter runs 0, 1, 2 and matches at the
    // second.
    for (int i = 0; const engine::Ref<PageMarker>& marker : markers) marker->EnableMarker(i++ == page);
}

void OnboardingPopup::describe(engine::Describe<OnboardingPopup>& type) {
    type.extends<vexo::BasePopup>();
    type.field("videos", &OnboardingPopup::videos);
    type.field("markersContainer", &OnboardingPopup::markersContainer);
    type.field("markerTemplate", &OnboardingPopup::markerTemplate);
    type.field("nextButton", &OnboardingPopup::nextButton);
    type.field("prevButton", &OnboardingPopup::prevButton);
    type.field("continueButton", &OnboardingPopup::continueButton);
    type.method("NextVideo", &OnboardingPopup::NextVideo);
    type.method("PreviousVideo", &OnboardingPopup::PreviousVideo);
}
ENGINE_TYPE(OnboardingPopup);

}  // namespace game
