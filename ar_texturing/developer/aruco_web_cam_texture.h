#pragma once

#include "ar_texturing/tracking/marker_view.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"

namespace ar {

/// The developers' bench: it tracks single markers, a board or a diamond, and draws what it finds. Any four markers
/// count as a sheet here.
class ArUcoWebCamTexture : public MarkerView {
public:
    enum class MarkerType { CanonicalMarker, GridBoard, ChArUcoBoard, ChArUcoDiamondMarker };

    MarkerType markerType = MarkerType::CanonicalMarker;
    engine::Ref<engine::ui::Dropdown> markerTypeDropdown, dictionaryIdDropdown;
    engine::Ref<engine::ui::Toggle> showRejectedCornersToggle, refineMarkerDetectionToggle, enableLowPassFilterToggle;
    bool refineMarkerDetection = true;  ///< Looks again for the markers that a board lacks.
    engine::Ref<engine::Object> arGameObject;
    bool shouldMoveARCamera = false;
    engine::Ref<engine::ui::Text> freeze_button_text;
    engine::Ref<engine::ui::Dropdown> chArUcoBoardSquaresX_dropdown, chArUcoBoardSquaresY_dropdown;
    int chArUcoBoardSquaresX = 5, chArUcoBoardSquaresY = 7;

    ArUcoWebCamTexture();
    ~ArUcoWebCamTexture() override;
    static void describe(engine::Describe<ArUcoWebCamTexture>& type);

    using MarkerView::UpdateARObjectTransform;
    /// For a scene with a single object: places `arGameObject`, or with `shouldMoveARCamera`, the camera around it.
    void UpdateARObjectTransform(engine::Vec3 rvec, engine::Vec3 tvec);
    void create_charuco();

    void OnMarkerTypeDropdownValueChanged(int result);
    void OnShowRejectedCornersToggleValueChanged() { showRejectedCorners = showRejectedCornersToggle->on(); }
    void OnRefineMarkerDetectionToggleValueChanged() { refineMarkerDetection = refineMarkerDetectionToggle->on(); }
    void OnEnableLowPassFilterToggleValueChanged() { enableLowPassFilter = enableLowPassFilterToggle->on(); }
    void on_freeze_button();
    void on_dropdown_gridboardmarkers_X(int index);
    void on_dropdown_gridboardmarkers_Y(int index);

private:
    struct Targets;

    void on_start() override;
    void on_camera_initialised() override;
    void update() override;

    bool tracks_a_board() const {
        return markerType == MarkerType::GridBoard || markerType == MarkerType::ChArUcoBoard;
    }
    void choose_squares(const engine::ui::Dropdown& dropdown, int index, int& squares);
    void refine();
    void draw_markers();
    void track_markers();
    void track_grid();
    void track_charuco();
    void track_diamonds();

    std::unique_ptr<Targets> targets_;
    PoseData oldPoseData;
};

}  // namespace ar
