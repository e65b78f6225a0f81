#pragma once

// Holds PageMarker and OnboardingPopup.

#include "engine/scene/template.h"
#include "game/tutorials/tutorial_videos.h"
#include "vexo/shell/popups/base_popup.h"

namespace game {

/// The dot that stands for one page. Its first child is its look when off, and its second when on.
class PageMarker : public engine::Component {
public:
    void EnableMarker(bool enable);

private:
    void on_create() override;

    engine::Ref<engine::Object> off, on;
};

/// Shows a new player the videos, page by page. The only way out is past the last one.
class OnboardingPopup : public vexo::BasePopup {
public:
    engine::Ref<TutorialVideos> videos;
    engine::Ref<engine::Object> markersContainer;
    engine::Template markerTemplate;  ///< With a `PageMarker`.
    engine::Ref<engine::Object> nextButton, prevButton, continueButton;

    static void describe(engine::Describe<OnboardingPopup>& type);

    void NextVideo();
    void PreviousVideo();

private:
    void on_enable() override;
    void on_disable() override;
    void InitMarkers();
    void UpdateMarkers(int page);
    void show_buttons(bool previous, bool last_page);

    std::vector<engine::Ref<PageMarker>> markers;
};

}  // namespace game
