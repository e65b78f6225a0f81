#pragma once

// Holds CentripetalCMSpline3 and CentripetalCMSpline2.

#include <vector>

#include "engine/scene/component.h"
#include "game/mechanics/rope/basis3.h"

namespace game {

/// Samples a Catmull-Rom spline, with a frame at each sample. It runs from the second control point to the last but
/// one; the outer two only shape its ends. A control point that lies on the one before is passed over.
class CentripetalCMSpline3 : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> points;  ///< Their local positions are used.
    std::vector<engine::Vec3> spline_points;
    std::vector<Basis3> spline_bases;
    bool force_points_on_control_points = false;  ///< Sampling starts afresh at each segment.
    /// Without it there are no frames, no length, and no sample at the very end.
    bool force_points_on_terminal_control_point = true;
    bool shot_gizmos = false;
    float gizmos_points_radius = 0.3f;
    float amountOfPoints = 10;  ///< Samples a segment. With 0, `points_density` holds.
    float points_density = 10;  ///< Samples a unit of length.
    float alpha = 0.5f;         ///< The knots' exponent: 0.5 is centripetal.

    static void describe(engine::Describe<CentripetalCMSpline3>& type);

    void compute_CentripetalCatmulRom();
    /// Along the samples.
    float length() const { return length_; }

    /// The knot that follows `t`.
    float GetT(float t, engine::Vec3 p0, engine::Vec3 p1) const;
    /// The point at `t` of the segment with these control points and knots.
    static engine::Vec3 get_control_point(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t0,
                                          float t1, float t2, float t3, float t);
    /// The middle of the segment whose four control points begin at `index`.
    engine::Vec3 get_middle_point_after(int index) const;

private:
    void on_draw_gizmos() override;

    float length_ = 0;
};

/// A visual aid: the one segment of its first four points, in the world's x and y, sampled in every frame.
class CentripetalCMSpline2 : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> points;
    std::vector<engine::Vec2> newPoints;
    float amountOfPoints = 10;
    float alpha = 0.5f;

    static void describe(engine::Describe<CentripetalCMSpline2>& type);

private:
    void update() override;
    void on_draw_gizmos() override;
};

}  // namespace game
