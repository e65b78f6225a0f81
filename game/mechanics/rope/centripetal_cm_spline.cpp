/*
 * Samples Catmull-Rom curves from control points. Segment takes four neighbouring points, derives
 * knots from the distances between them and evaluates the curve between the inner two; both
 * components build on it. compute_CentripetalCatmulRom drops repeated positions, slides a window
 * of four along the rest, and replaces the samples, frames and length of the previous call. Steps
 * within a segment are even in the knot parameter, not in length, so the spacing of samples can
 * vary.
 */
#include "game/mechanics/rope/centripetal_cm_spline.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/render/gizmos.h"
#include "engine/scene/describe.h"

namespace game {

namespace {

using engine::Vec3;

/// The share of a step by which a sum of steps may miss the end of a segment.
constexpr double rounding = 1e-3;

// For points 4 apart, an alpha of 0.5 puts the next knot 2 further on, and an alpha of 0 puts it 1
// further on.
float next_knot(float t, Vec3 from, Vec3 to, float alpha) { return t + std::pow(distance(from, to), alpha); }

/// From `a` at `from` to `b` at `to`, and exactly those at the ends.
Vec3 blend(Vec3 a, Vec3 b, float from, float to, float t) {
    // Equal knots, as two points in one place can give, would make the share a division by zero.
    if (from == to) return a;
    const float share = (t - from) / (to - from);
    return a * (1 - share) + b * share;
}

/// The curve between the inner two of four control points, for parameters from `t1` to `t2`.
struct Segment {
    // Members are initialised in the order of their declaration, so t1, t2 and t3 must stay
    // declared in that order and after the points. The points are copied, so a temporary array may
    // be passed.
    Segment(std::span<const Vec3> points, float alpha)
        : p0(points[0]),
          p1(points[1]),
          p2(points[2]),
          p3(points[3]),
          t1(next_knot(0, p0, p1, alpha)),
          t2(next_knot(t1, p1, p2, alpha)),
          t3(next_knot(t2, p2, p3, alpha)) {}

    Vec3 at(double t) const {
        return CentripetalCMSpline3::get_control_point(p0, p1, p2, p3, 0, t1, t2, t3, static_cast<float>(t));
    }

    /// Where the curve is too slow to show its direction, that of the chord stands in.
    Basis3 frame_at(double t, double step) const {
        // The probe lies a tenth of a step ahead, but at most 0.01: a step of 0.05 gives 0.005.
        // From t2 it reaches a little past the segment, where blend extrapolates.
        const Vec3 point = at(t), probe = at(t + std::min(0.01, 0.1 * step));
        const bool moved = normalized(probe - point) != Vec3::zero;
        return Basis3::compute_basis_frenet_serret(point, moved ? probe : point + (p2 - p1));
    }

    Vec3 p0, p1, p2, p3;
    float t1, t2, t3;
};

std::vector<Vec3> distinct_positions(std::span<const engine::Ref<engine::Object>> points) {
    std::vector<Vec3> positions;
    for (const auto& point : points) {
        const Vec3 position = point->local_position();
        // A point is compared with the last one kept, so A, A, B becomes A, B, while A, B, A stays
        // whole. This keeps the chord from p1 to p2, on which frame_at falls back, from being
        // zero.
        if (positions.empty() || normalized(position - positions.back()) != Vec3::zero) positions.push_back(position);
    }
    return positions;
}

}  // namespace

void CentripetalCMSpline3::describe(engine::Describe<CentripetalCMSpline3>& type) {
    using Self = CentripetalCMSpline3;
    type.field("points", &Self::points);
    type.field("force_points_on_control_points", &Self::force_points_on_control_points);
    type.field("force_points_on_terminal_control_point", &Self::force_points_on_terminal_control_point);
    type.field("shot_gizmos", &Self::shot_gizmos);
    type.field("gizmos_points_radius", &Self::gizmos_points_radius).in("cm").at_least(0);
    type.field("amountOfPoints", &Self::amountOfPoints).at_least(0);
    type.field("points_density", &Self::points_density).in("/cm").at_least(0);
    type.field("alpha", &Self::alpha).range(0, 1);
    type.property("length", &Self::length);
    type.method("compute_CentripetalCatmulRom", &Self::compute_CentripetalCatmulRom);
}
ENGINE_TYPE(CentripetalCMSpline3);

float CentripetalCMSpline3::GetT(float t, Vec3 p0, Vec3 p1) const { return next_knot(t, p0, p1, alpha); }

Vec3 CentripetalCMSpline3::get_control_point(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t0, float t1, float t2, float t3,
                                             float t) {
    const Vec3 a1 = blend(p0, p1, t0, t1, t), a2 = blend(p1, p2, t1, t2, t), a3 = blend(p2, p3, t2, t3, t);
    return blend(blend(a1, a2, t0, t2, t), blend(a2, a3, t1, t3, t), t1, t2, t);
}

Vec3 CentripetalCMSpline3::get_middle_point_after(int index) const {
    const auto at = [&](int offset) { return points.at(static_cast<std::size_t>(index + offset))->local_position(); };
    // This is halfway between the knots, which need not be halfway along the curve. Repeated
    // points are not dropped here, and an index without four points from it onwards throws.
    const Segment segment(std::array{at(0), at(1), at(2), at(3)}, alpha);
    return segment.at((segment.t1 + segment.t2) / 2);
}

void CentripetalCMSpline3::compute_CentripetalCatmulRom() {
    spline_points.clear();
    spline_bases.clear();
    length_ = 0;
    const std::vector<Vec3> positions = distinct_positions(points);
    double carry = 0;  // How far the last step reached into this segment.
    // Six positions give three segments; fewer than four give none, and the results stay empty.
    for (std::size_t first = 0; first + 4 <= positions.size(); ++first) {
        const Segment segment(std::span(positions).subspan(first), alpha);
        // A chord of 0.5 at a density of 10 gives 5 steps. One of 0.05 gives 0.5, which is raised
        // to 1, a single step over the whole segment.
        const float count = amountOfPoints > 0 ? amountOfPoints : distance(segment.p1, segment.p2) * points_density;
        const double step = (segment.t2 - segment.t1) / std::max(1.0f, count);
        const auto add_sample = [&](double t) {
            const Vec3 point = segment.at(t);
            if (force_points_on_terminal_control_point) {
                if (!spline_points.empty()) length_ += distance(spline_points.back(), point);
                spline_bases.push_back(segment.frame_at(t, step));
            }
            spline_points.push_back(point);
        };

        double t = segment.t1 + (force_points_on_control_points || amountOfPoints > 0 ? 0 : carry);
        // Stopping just short of t2 keeps rounding in the sum of steps from adding a sample where
        // the next segment begins. With t1 = 1, t2 = 3 and a step of 0.75, the samples lie at 1,
        // 1.75 and 2.5, and t ends at 3.25. The carry of 0.25 then starts the next segment that
        // far past its own t1, unless sampling starts afresh there.
        for (; t < segment.t2 - rounding * step; t += step) add_sample(t);
        carry = t - segment.t2;
        if (force_points_on_terminal_control_point && first + 4 == positions.size()) add_sample(segment.t2);
    }
}

void CentripetalCMSpline3::on_draw_gizmos() {
    namespace gizmos = engine::gizmos;
    using engine::Color;
    if (!shot_gizmos) return;
    gizmos::matrix = object().local_to_world();
    gizmos::color = Color::gray;
    for (const Vec3 point : spline_points) gizmos::sphere(point, gizmos_points_radius);
    for (std::size_t i = 0; i < spline_bases.size(); ++i) {
        const Basis3& frame = spline_bases[i];
        for (const auto& [axis, color] :
             {std::pair{frame.forward(), Color::red}, {frame.left(), Color::green}, {frame.up(), Color::blue}}) {
            gizmos::color = color;
            gizmos::line(spline_points[i], spline_points[i] + axis);
        }
    }
}

void CentripetalCMSpline2::describe(engine::Describe<CentripetalCMSpline2>& type) {
    type.field("points", &CentripetalCMSpline2::points);
    type.field("amountOfPoints", &CentripetalCMSpline2::amountOfPoints).above(0);
    type.field("alpha", &CentripetalCMSpline2::alpha).range(0, 1);
}
ENGINE_TYPE(CentripetalCMSpline2);

void CentripetalCMSpline2::update() {
    if (amountOfPoints <= 0) throw std::invalid_argument("amountOfPoints must be above 0");
    newPoints.clear();
    // z is cleared before the knots are derived, so depth does not affect them. Fewer than four
    // points throw.
    const auto at = [this](std::size_t index) { return points.at(index)->position() * Vec3{1, 1, 0}; };
    const Segment segment(std::array{at(0), at(1), at(2), at(3)}, alpha);
    const double step = (segment.t2 - segment.t1) / amountOfPoints;
    for (double t = segment.t1; t < segment.t2 - rounding * step; t += step) newPoints.push_back(segment.at(t).xy());
}

void CentripetalCMSpline2::on_draw_gizmos() {
    engine::gizmos::color = engine::Color::red;
    for (const engine::Vec2 point : newPoints) engine::gizmos::sphere({point.x, point.y, 0}, 0.3f);
}

}  // namespace game
