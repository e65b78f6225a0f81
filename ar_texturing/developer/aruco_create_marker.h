#pragma once

#include <memory>
#include <string>

#include "ar_texturing/aruco_dictionary.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"

namespace cv {
class Mat;
}

namespace ar {

/// A developers' tool that draws a marker or a board on the quad that is its own object, and saves it for printing.
/// What cannot be drawn is logged, and the last picture stays.
class ArUcoCreateMarker : public engine::Component {
public:
    enum class MarkerType { CanonicalMarker, GridBoard, ChArUcoBoard };
    enum class MarkerID {
        MarkerID_0,
        MarkerID_1,
        MarkerID_2,
        MarkerID_3,
        MarkerID_4,
        MarkerID_5,
        MarkerID_6,
        MarkerID_7,
        MarkerID_8,
        MarkerID_9,
    };

    int markerSize = 1000;  ///< The picture's side, in pixels.
    MarkerType markerType = MarkerType::CanonicalMarker;
    engine::Ref<engine::ui::Dropdown> markerTypeDropdown;
    ArUcoDictionary dictionaryId = ArUcoDictionary::DICT_6X6_250;
    engine::Ref<engine::ui::Dropdown> dictionaryIdDropdown;
    int markerId = 0;
    engine::Ref<engine::ui::Slider> markerIdSlider;
    engine::Ref<engine::ui::InputField> markerIdInputField, savePathInputField;
    int gridBoardMarkersX = 5, gridBoardMarkersY = 7;
    int chArUcoBoradMarkersX = 5, chArUcoBoradMarkersY = 7;
    /// Option n reads "label:n".
    engine::Ref<engine::ui::Dropdown> grid_board_dropdownX, grid_board_dropdownY;

    static void describe(engine::Describe<ArUcoCreateMarker>& type);

    void CreateMarker();
    /// Under the name of the picture that shows.
    void SaveMarkerImg();
    /// One file in each frame.
    engine::Routine SaveAllMarkersImgs();

    void OnMarkerTypeDropdownValueChanged(int result);
    void OnDictionaryIdDropdownValueChanged(int result) { change(dictionaryId, result); }
    void OnMarkerIdDropdownValueChanged(int result) { change(markerId, result); }
    void OnMarkerIdSliderValueChanged(float result);
    void OnMarkerIdTextEditEnd(const std::string& text);
    void on_slider_gridboardmarkers_X(int index);
    void on_slider_gridboardmarkers_Y(int index);
    void OnSaveAllMarkersImgsButtonClick() { start_routine(SaveAllMarkersImgs()); }
    void OnBackButtonClick();

private:
    void on_start() override;

    /// Redraws when that makes a difference.
    template <class Setting>
    void change(Setting& setting, int value) {
        if (std::exchange(setting, static_cast<Setting>(value)) != static_cast<Setting>(value)) CreateMarker();
    }
    void choose_side(const engine::ui::Dropdown& dropdown, int index, int& of_grid, int& of_charuco);
    void show_settings();
    void frame_quad();
    /// Throws what OpenCV throws.
    cv::Mat draw() const;
    std::string file_name(MarkerType type) const;
    bool write(const std::string& path) const;

    std::shared_ptr<engine::Texture> texture;  ///< The picture.
    std::string picture_name_;
};

}  // namespace ar
