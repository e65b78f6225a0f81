/*
 * Draws a marker or a board into a texture on the object's own quad and writes that texture out as
 * PNG files. The handlers store a new setting and, when it differs, call CreateMarker(), which
 * goes through draw(), the colour conversion and the texture to frame_quad(). A refusal by OpenCV
 * ends there as a logged warning, so texture and picture_name_ go on describing the last picture
 * drawn. Saving all markers steps markerId through the handler that typed numbers use. The two
 * kinds of board share one size.
 */
#include "ar_texturing/developer/aruco_create_marker.h"

#include <opencv2/imgproc.hpp>

#include "ar_texturing/developer/boards.h"
#include "ar_texturing/tracking/marker_view.h"
#include "ar_texturing/tracking/vision.h"
#include "engine/base/files.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace ar {
namespace {

constexpr int border_bits = 1, margin_pixels = 10;
// The largest dictionary, DICT_ARUCO_ORIGINAL, has 1024 markers, ids 0 to 1023. The slider keeps
// this range for smaller dictionaries too; an id they lack is refused by OpenCV and logged in
// CreateMarker().
constexpr int highest_id = 1023;

std::string save_folder() { return engine::data_folder() + "/ArUcoCreateMarkerExample"; }

}  // namespace

void ArUcoCreateMarker::describe(engine::Describe<ArUcoCreateMarker>& type) {
    using Self = ArUcoCreateMarker;
    type.field("markerSize", &Self::markerSize);
    type.field("markerType", &Self::markerType);
    type.field("markerTypeDropdown", &Self::markerTypeDropdown);
    type.field("dictionaryId", &Self::dictionaryId);
    type.field("dictionaryIdDropdown", &Self::dictionaryIdDropdown);
    type.field("markerId", &Self::markerId);
    type.field("markerIdSlider", &Self::markerIdSlider);
    type.field("markerIdInputField", &Self::markerIdInputField);
    type.field("savePathInputField", &Self::savePathInputField);
    type.field("gridBoardMarkersX", &Self::gridBoardMarkersX);
    type.field("gridBoardMarkersY", &Self::gridBoardMarkersY);
    type.field("chArUcoBoradMarkersX", &Self::chArUcoBoradMarkersX);
    type.field("chArUcoBoradMarkersY", &Self::chArUcoBoradMarkersY);
    type.field("grid_board_dropdownX", &Self::grid_board_dropdownX);
    type.field("grid_board_dropdownY", &Self::grid_board_dropdownY);
    type.method("OnMarkerTypeDropdownValueChanged", &Self::OnMarkerTypeDropdownValueChanged);
    type.method("OnDictionaryIdDropdownValueChanged", &Self::OnDictionaryIdDropdownValueChanged);
    type.method("OnMarkerIdDropdownValueChanged", &Self::OnMarkerIdDropdownValueChanged);
    type.method("OnMarkerIdSliderValueChanged", &Self::OnMarkerIdSliderValueChanged);
    type.method("OnMarkerIdTextEditEnd", &Self::OnMarkerIdTextEditEnd);
    type.method("on_slider_gridboardmarkers_X", &Self::on_slider_gridboardmarkers_X);
    type.method("on_slider_gridboardmarkers_Y", &Self::on_slider_gridboardmarkers_Y);
    type.method("SaveMarkerImg", &Self::SaveMarkerImg);
    type.method("OnSaveAllMarkersImgsButtonClick", &Self::OnSaveAllMarkersImgsButtonClick);
    type.method("OnBackButtonClick", &Self::OnBackButtonClick);
}
ENGINE_TYPE(ArUcoCreateMarker);

void ArUcoCreateMarker::on_start() {
    show_settings();
    // The handlers redraw on a difference alone, and the widgets were just given the values
    // already held, so the first picture has to be asked for.
    CreateMarker();
}

void ArUcoCreateMarker::show_settings() {
    markerTypeDropdown->set_value(static_cast<int>(markerType));
    markerIdSlider->whole_numbers = true;
    markerIdSlider->min = 0;
    markerIdSlider->max = highest_id;
    markerIdSlider->set_value(static_cast<float>(markerId));
    markerIdInputField->on_changed.add(*this, [this](std::string text) {
        // Minus signs stay wherever they stand: "1a2" becomes "12", while "1-2" is kept and later
        // turned down by parse_integer(). Clean text is not set again, so a second pass changes
        // nothing.
        const auto is_foreign = [](char letter) { return letter != '-' && (letter < '0' || letter > '9'); };
        if (std::erase_if(text, is_foreign) > 0) markerIdInputField->set_text(text);
    });
    markerIdInputField->set_text(fmt::format("{}", markerIdSlider->value()));
    dictionaryIdDropdown->set_value(static_cast<int>(dictionaryId));
    // The number itself serves as the option's index, since option n reads "label:n". The
    // assignment inside gives the grid board the ChArUco board's size, and choose_side() relies on
    // the two being equal.
    grid_board_dropdownX->set_value(gridBoardMarkersX = chArUcoBoradMarkersX);
    grid_board_dropdownY->set_value(gridBoardMarkersY = chArUcoBoradMarkersY);
}

void ArUcoCreateMarker::CreateMarker() {
    cv::Mat markerImg;
    try {
        // Both calls can throw, and nothing that shows has been touched yet, so a refused setting
        // leaves the texture and its name as they were.
        cv::cvtColor(draw(), markerImg, cv::COLOR_GRAY2RGB);
    } catch (const cv::Exception& refusal) {
        return engine::log_warning("Cannot draw {}: {}", file_name(markerType), refusal.err);
    }
    // A texture of the right size is reused and stays in the material; a new one has to be put
    // there.
    if (!texture || texture->width() != markerSize) {
        texture = rgb_texture(markerSize, markerSize);
        object().get<engine::Renderer>()->material()->set_main_texture(texture);
    }
    copy_to_texture(markerImg, *texture);
    // Set after the pixels are in place: were it set before drawing, a refused setting would put
    // its name on the old picture when that is saved.
    picture_name_ = file_name(markerType);
    frame_quad();
}

void ArUcoCreateMarker::frame_quad() {
    // The picture fills 0.7 of the framed square: a side of 1000 gives framed = 1429 and, further
    // down, a shift of 143, a tenth of that.
    const float side = static_cast<float>(markerSize), framed = side / 0.7f;
    object().set_local_scale({side, side, 1});
    engine::Camera::main()->orthographic_size = size_to_show(framed, framed);
    const bool upright_screen = engine::Screen::aspect() < 1;
    object().set_local_position((upright_screen ? engine::Vec3::down : engine::Vec3::right) * 0.1f * framed);
}

cv::Mat ArUcoCreateMarker::draw() const {
    const auto dictionary = predefined(dictionaryId);
    const auto log_board = [&](std::string_view kind, int across, int down, float length, float separation) {
        engine::log_info(
            "draw {}: markersX {} markersY {} markerLength {} markerSeparation {}dictionaryId {} outSize {} "
            "marginSize {} borderBits {}",
            kind, across, down, length, separation, static_cast<int>(dictionaryId), markerSize, margin_pixels,
            border_bits);
    };

    cv::Mat grey;
    const cv::Size size(markerSize, markerSize);
    if (markerType == MarkerType::GridBoard) {
        boards::grid(gridBoardMarkersX, gridBoardMarkersY, dictionary)->draw(size, grey, margin_pixels, border_bits);
        log_board("GridBoard", gridBoardMarkersX, gridBoardMarkersY, boards::grid_marker_length,
                  boards::grid_separation);
    } else if (markerType == MarkerType::ChArUcoBoard) {
        boards::charuco(chArUcoBoradMarkersX, chArUcoBoradMarkersY, dictionary)
            ->draw(size, grey, margin_pixels, border_bits);
        log_board("ChArUcoBoard", chArUcoBoradMarkersX, chArUcoBoradMarkersY, boards::square_length,
                  boards::charuco_marker_length);
    } else {
        // A typed "-5" passes the letter filter and parse_integer(), so it gets this far; the
        // failed assertion throws, and CreateMarker() keeps the last picture.
        CV_Assert(markerId >= 0);  // Which OpenCV does not check.
        cv::aruco::drawMarker(dictionary, markerId, markerSize, grey, border_bits);
        engine::log_info("draw CanonicalMarker: dictionaryId {} markerId {} sidePixels {} borderBits {}",
                         static_cast<int>(dictionaryId), markerId, markerSize, border_bits);
    }
    return grey;
}

// The type is a parameter because SaveAllMarkersImgs() asks for the names of single markers by
// itself. The starting settings give "CanonicalMarker-d10-i0-sp1000-bb1.png", DICT_6X6_250 being
// number 10.
std::string ArUcoCreateMarker::file_name(MarkerType type) const {
    const int dictionary = static_cast<int>(dictionaryId);
    const auto of_board = [&](std::string_view kind, int across, int down) {
        return fmt::format("{}-mx{}-my{}-d{}-os{}-bb{}.png", kind, across, down, dictionary, markerSize, border_bits);
    };
    if (type == MarkerType::GridBoard) return of_board("GridBoard", gridBoardMarkersX, gridBoardMarkersY);
    if (type == MarkerType::ChArUcoBoard) return of_board("ChArUcoBoard", chArUcoBoradMarkersX, chArUcoBoradMarkersY);
    return fmt::format("CanonicalMarker-d{}-i{}-sp{}-bb{}.png", dictionary, markerId, markerSize, border_bits);
}

bool ArUcoCreateMarker::write(const std::string& path) const {
    if (texture && engine::write_file(path, texture->to_image().to_png())) return true;
    savePathInputField->set_text("");
    return false;
}

void ArUcoCreateMarker::SaveMarkerImg() {
    const std::string path = save_folder() + '/' + picture_name_;
    if (!write(path)) return;
    savePathInputField->set_text(path);
    engine::log_info("savePath: {}", path);
}

engine::Routine ArUcoCreateMarker::SaveAllMarkersImgs() {
    co_await engine::next_frame();
    const int remembered = markerId;
    bool written = true;
    // For DICT_6X6_250, 10 % 4 picks the count 250, so the ids run from 0 to 249. The first
    // failure ends the loop, and a value that names no dictionary gives no turns at all.
    for (int id = 0, count = marker_count(dictionaryId); written && id < count; ++id) {
        OnMarkerIdTextEditEnd(std::to_string(id));
        written = write(save_folder() + '/' + file_name(MarkerType::CanonicalMarker));
        co_await engine::next_frame();
    }
    // Comes before the test of written, so that the id is put back after a failure too.
    OnMarkerIdTextEditEnd(std::to_string(remembered));
    if (!written) co_return;
    savePathInputField->set_text(save_folder());
    engine::log_info("saveDirectoryPath: {}", save_folder());
}

void ArUcoCreateMarker::OnMarkerTypeDropdownValueChanged(int result) {
    if (result == static_cast<int>(markerType)) return;
    // A board ignores markerId, so its two controls are usable for single markers alone.
    markerIdSlider->interactable = markerIdInputField->interactable =
        result == static_cast<int>(MarkerType::CanonicalMarker);
    change(markerType, result);
}

void ArUcoCreateMarker::OnMarkerIdSliderValueChanged(float result) {
    const int id = static_cast<int>(result);
    // Compared before change() overwrites markerId; afterwards the two would be equal and the
    // field would not follow the slider.
    if (id != markerId) markerIdInputField->set_text(std::to_string(id));
    change(markerId, id);
}

void ArUcoCreateMarker::OnMarkerIdTextEditEnd(const std::string& text) {
    const std::optional<int> id = boards::parse_integer(text);
    // An empty field, a lone minus or a number too big for an int changes nothing.
    if (!id) return;
    markerIdSlider->set_value(static_cast<float>(*id));
    change(markerId, *id);
}

void ArUcoCreateMarker::choose_side(const engine::ui::Dropdown& dropdown, int index, int& of_grid, int& of_charuco) {
    const std::optional<int> side = boards::size_in_option(dropdown, index);
    // One comparison does for both boards, since show_settings() and the assignment below keep
    // their sizes equal.
    if (!side || *side == of_charuco) return;
    of_grid = of_charuco = *side;
    CreateMarker();
}

void ArUcoCreateMarker::on_slider_gridboardmarkers_X(int index) {
    choose_side(*grid_board_dropdownX, index, gridBoardMarkersX, chArUcoBoradMarkersX);
}

void ArUcoCreateMarker::on_slider_gridboardmarkers_Y(int index) {
    choose_side(*grid_board_dropdownY, index, gridBoardMarkersY, chArUcoBoradMarkersY);
}

void ArUcoCreateMarker::OnBackButtonClick() { engine::load_scene(developer_menu_scene); }

}  // namespace ar
