/*
 * Turns each new camera frame into marker poses and decides whether exactly one sheet is in view.
 * update() runs the chain: detect, sort the ids, move the proxies, test the choices of four, and
 * lay the plane if a single choice fits. Sorted positions tie the steps together, since one number
 * picks a proxy, an entry of sorted_ids_array and, through indexes_sorted, a detected marker. The
 * test reads the proxies' positions, so the poses must be set before it.
 */
#include "ar_texturing/tracking/aruco_web_cam_ar_texture.h"

#include <opencv2/calib3d.hpp>

#include "ar_texturing/tracking/vision.h"
#include "engine/render/gizmos.h"
#include "engine/scene/describe.h"
#include "morlinx/core/maths/math.h"

namespace ar {

using engine::Color;
using engine::Vec3;

namespace {

void draw_arrow(const engine::Object& space, Vec3 from, Vec3 way, Color color) {
    const Vec3 tip = from + way, barb = perpendicular(way) * length(way) * 0.08f;
    for (const Vec3 end : {from, tip - way * 0.2f + barb, tip - way * 0.2f - barb}) {
        engine::gizmos::debug_line(space.point_to_world(tip), space.point_to_world(end), color);
    }
}

}  // namespace

ArUcoWebCamARTexture::Quadruples::Quadruples(std::span<const int> sorted_ids) : ids_(sorted_ids) {
    // With fewer than four ids the walk is already at its end, and this has to be checked first,
    // because repeats_an_id would read past the span.
    if (*this != end() && repeats_an_id()) ++*this;
}

bool ArUcoWebCamARTexture::Quadruples::repeats_an_id() const {
    // Comparing neighbours is enough: positions rise within a choice and the ids are sorted, so
    // equal ids sit side by side.
    return std::ranges::adjacent_find(current_, {}, [&](int position) { return ids_[position]; }) != current_.end();
}

auto ArUcoWebCamARTexture::Quadruples::operator++() -> Quadruples& {
    do {
        // Finds the last slot that can still grow; slot i stops at size - 4 + i. With five ids,
        // {0, 1, 2, 4} has slot 3 at its limit, so slot 2 moves and {0, 1, 3, 4} follows. From {1,
        // 2, 3, 4} slot 0 moves, which pushes the last slot to 5, the end.
        int moved = 3;
        while (moved > 0 && current_[moved] == std::ssize(ids_) - 4 + moved) --moved;
        ++current_[moved];
        for (int i = moved + 1; i < 4; ++i) current_[i] = current_[i - 1] + 1;
    } while (*this != end() && repeats_an_id());
    return *this;
}

void ArUcoWebCamARTexture::describe(engine::Describe<ArUcoWebCamARTexture>& type) {
    using Self = ArUcoWebCamARTexture;
    type.extends<MarkerView>();
    type.field("do_draw_axis", &Self::do_draw_axis);
    type.field("do_debug_view_quads", &Self::do_debug_view_quads);
    type.property("detected_markers_count", &Self::detected_markers_count);
    type.property("can_grab", &Self::can_grab);
}
ENGINE_TYPE(ArUcoWebCamARTexture);

void ArUcoWebCamARTexture::on_start() {
    MarkerView::on_start();
    for (auto* array :
         {&ids_array, &ids_array_copy, &indexes_sorted, &sorted_ids_array, &public_sorted_ids_array_copy}) {
        array->assign(arGameObjects.size(), 0);
    }
}

void ArUcoWebCamARTexture::update() {
    if (!is_initialized()) return;
    _has_changed = has_new_frame();
    if (!_has_changed) return;
    _last_changed_frame_id = static_cast<int>(engine::Clock::frame());
    if (!detect_markers()) return;

    ids_total = static_cast<int>(vision_->ids.size());
    find_sheet();
    for (int i = 0; i < proxy_count(); ++i) arGameObjects[i]->set_active(i < ids_total);
    unproject->plane_game_object->set_active(only_one_correct_quadruple);
    // Comes last, so that axes drawn during the pose estimation are in the picture.
    show_image();
}

void ArUcoWebCamARTexture::find_sheet() {
    // Cleared before the early return, so that a frame without markers does not keep the previous
    // frame's sheet.
    only_one_correct_quadruple = false;
    if (no_markers()) return;
    unproject->plane_game_object->set_active(true);
    if (applyEstimationPose) EstimatePoseCanonicalMarker(vision_->rgbMat);
    find_the_only_correct_quadruple();
    if (realtime_unproject) grab();
}

int ArUcoWebCamARTexture::sorted_count() const {
    // There can be more markers than proxies, and the arrays have entries only for the proxies.
    // The brackets round the name keep a function-like macro called MIN from expanding.
    return (zun::Math::MIN)(ids_total, static_cast<int>(indexes_sorted.size()));
}

const std::vector<int>& ArUcoWebCamARTexture::get_sorted_ids() {
    return public_sorted_ids_array_copy = sorted_ids_array;
}

void ArUcoWebCamARTexture::get_sorted_ids(std::span<int> indexes, std::span<int> sorted, std::span<int> ids,
                                          std::span<int> work, int length) const {
    const std::size_t room = length < 0 ? ids.size() : std::min<std::size_t>(length, ids.size());
    // Takes ids in the order of detection, not by size: with six markers and room for four, the
    // last two detected drop out before the sorting. A closed camera leaves nothing to sort.
    ids = ids.first(std::min(room, vision_ ? vision_->ids.size() : 0));
    if (ids.empty()) return;
    std::copy_n(vision_->ids.begin(), ids.size(), ids.begin());
    sort_ids(ids, work, indexes, sorted);
}

void ArUcoWebCamARTexture::EstimatePoseCanonicalMarker(cv::Mat& rgbMat) {
    Vision& seen = *vision_;
    seen.estimate_poses(seen.corners, markerLength);
    get_sorted_ids(indexes_sorted, sorted_ids_array, ids_array, ids_array_copy);
    for (int k = 0; k < sorted_count(); ++k) {
        // Poses are stored in the order of detection. Ids {7, 23, 11} sort to {23, 11, 7} with
        // indexes {1, 2, 0}, so proxy 0 gets pose 1.
        const std::size_t detected = indexes_sorted[k];
        if (detected >= seen.rvecs.size() || detected >= seen.tvecs.size()) {
            engine::log_info("skipping");
            continue;
        }
        const cv::Vec3d &rvec = seen.rvecs[detected], &tvec = seen.tvecs[detected];
        if (debug_text) debug_text->set_text(pose_text(rvec, tvec));
        if (do_draw_axis) cv::drawFrameAxes(rgbMat, seen.camMatrix, seen.distCoeffs, rvec, tvec, markerLength * 0.5f);
        UpdateARObjectTransform(to_vec3(rvec), to_vec3(tvec), k);
    }
}

bool ArUcoWebCamARTexture::quadruple_is_ok(std::span<const int> q, bool debug_draw) const {
    if (q.empty()) return true;
    const auto corner = [&](int j) { return arGameObjects.at(q[j % 4])->local_position(); };
    const Vec3 centre = (corner(0) + corner(1) + corner(2) + corner(3)) / 4;
    const engine::Ref<engine::Object> space = arGameObjects.at(q[0])->parent();
    if (debug_draw) draw_arrow(*space, {}, centre, Color::white);

    bool faces_the_camera = true;
    for (int j = 0; const Color color : {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}, Color{1, 1, 0}}) {
        // Crosses the edge to the next corner with the one to the previous. For (-1, 1, 5), (1, 1,
        // 5), (1, -1, 5), (-1, -1, 5), corner 0 gives (0, 0, -4), and its dot product with the
        // centre (0, 0, 5) is -20, which passes. The reverse order gives +20. A dent or a crossing
        // flips the sign at some corner, and three corners in a line give 0, which fails too.
        const Vec3 normal = cross(corner(j + 1) - corner(j), corner(j + 3) - corner(j));
        if (debug_draw) draw_arrow(*space, corner(j), normal, color);
        faces_the_camera &= dot(centre, normal) < 0;
        ++j;
    }
    return faces_the_camera;
}

bool ArUcoWebCamARTexture::find_the_only_correct_quadruple() {
    int found = 0;
    for (const Quadruple& candidate : quadruples()) {
        if (!quadruple_is_ok(candidate, false)) continue;
        // A second fit already makes the view ambiguous, so the search ends. The first fit stays
        // stored, and counts only while the flag is set.
        if (++found > 1) break;
        the_only_correct_quadruple = candidate;
    }
    return only_one_correct_quadruple = found == 1;
}

bool ArUcoWebCamARTexture::grab() {
    if (can_grab()) grab_between(the_only_correct_quadruple);
    return can_grab();
}

auto ArUcoWebCamARTexture::get_detected_markers_quadruple() const -> std::optional<Quadruple> {
    if (!can_grab()) return std::nullopt;
    Quadruple ids = the_only_correct_quadruple;
    // The stored entries are sorted positions; this turns them into ids, which fall as the
    // positions rise.
    for (int& entry : ids) entry = sorted_ids_array[entry];
    return ids;
}

void ArUcoWebCamARTexture::debug_print_quadruples(bool do_print, bool start_coroutine) {
    std::string text = "quadruples [value(index)] =";
    for (const Quadruple& candidate : quadruples()) {
        text += " |";
        for (const int position : candidate) {
            text += fmt::format(" {}( {} | {} )", sorted_ids_array[position], position, indexes_sorted[position]);
        }
        text += quadruple_is_ok(candidate, false) ? " ok" : " wrong";
    }
    if (do_print) engine::log_info("{}", text);
    if (start_coroutine && !debug_view_coroutine.running()) debug_view_coroutine = start_routine(debug_view());
}

engine::Routine ArUcoWebCamARTexture::debug_view() {
    co_await engine::next_frame();
    // The switch is read at the end of each frame, so clearing it ends the routine, and a later
    // call can start a new one.
    for (co_await engine::end_of_frame(); do_debug_view_quads; co_await engine::end_of_frame()) {
        debug_print_quadruples(false, false);
    }
}

}  // namespace ar
