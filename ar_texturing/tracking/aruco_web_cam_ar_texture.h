#pragma once

#include <array>
#include <iterator>
#include <optional>

#include "ar_texturing/tracking/marker_view.h"

namespace cv {
class Mat;
}

namespace ar {

/// The tracker. A sheet is four markers that, from the largest id down, run clockwise round a convex shape.
///
/// Proxy k carries the marker with the (k+1)-th largest id, which is its "sorted position". The queries tell of the
/// last camera frame, and keep their values while no new one comes.
class ArUcoWebCamARTexture : public MarkerView {
public:
    using Quadruple = std::array<int, 4>;

    /// Walks through every choice of four sorted positions that have four different ids, in lexicographic order.
    class Quadruples {
    public:
        explicit Quadruples(std::span<const int> sorted_ids);

        Quadruples begin() const { return *this; }
        std::default_sentinel_t end() const { return {}; }
        const Quadruple& operator*() const { return current_; }
        Quadruples& operator++();
        bool operator==(std::default_sentinel_t) const { return current_.back() >= std::ssize(ids_); }

    private:
        bool repeats_an_id() const;

        std::span<const int> ids_;
        Quadruple current_{0, 1, 2, 3};
    };

    bool do_draw_axis = false;
    bool do_debug_view_quads = false;

    static void describe(engine::Describe<ArUcoWebCamARTexture>& type);

    /// A camera frame came in this frame of the engine.
    bool has_changed() const { return _has_changed; }
    int last_changed_frame_id() const { return _last_changed_frame_id; }
    int detected_markers_count() const { return ids_total; }
    bool no_markers() const { return ids_total == 0; }
    bool too_few_markers() const { return ids_total >= 1 && ids_total <= 3; }
    bool too_many_markers() const { return ids_total > proxy_count() || (ids_total >= 5 && !can_grab()); }
    /// Exactly one sheet is in view.
    bool can_grab() const { return only_one_correct_quadruple; }

    /// Lays the plane on the sheet and has it rendered. False without a sheet.
    bool grab();
    /// The sheet's ids, the largest first.
    std::optional<Quadruple> get_detected_markers_quadruple() const;

    /// One entry for each proxy; those beyond the markers in view are stale.
    const std::vector<int>& get_sorted_ids();
    /// Sorts as many of the detected ids as `length`, or else `ids_array`, allows.
    void get_sorted_ids(std::span<int> indexes_sorted, std::span<int> sorted_ids_array, std::span<int> ids_array,
                        std::span<int> ids_array_copy, int length = -1) const;

    Quadruples quadruples() const { return Quadruples(std::span(sorted_ids_array).first(sorted_count())); }
    bool quadruple_is_ok(std::span<const int> q, bool debug_draw) const;
    bool find_the_only_correct_quadruple();
    /// Moves the proxies. The axes, if any, are drawn into `rgbMat`.
    void EstimatePoseCanonicalMarker(cv::Mat& rgbMat);

    void debug_print_quadruples(bool do_print, bool start_coroutine);

private:
    void on_start() override;
    void update() override;

    int proxy_count() const { return static_cast<int>(arGameObjects.size()); }
    int sorted_count() const;
    void find_sheet();
    engine::Routine debug_view();

    bool _has_changed = false;
    int _last_changed_frame_id = 0;
    int ids_total = 0;
    std::vector<int> ids_array, ids_array_copy, sorted_ids_array, public_sorted_ids_array_copy;
    std::vector<int> indexes_sorted;  ///< From a sorted position to the order of detection.
    Quadruple the_only_correct_quadruple{};
    bool only_one_correct_quadruple = false;
    engine::RoutineHandle debug_view_coroutine;
};

}  // namespace ar
