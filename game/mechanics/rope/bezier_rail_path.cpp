/*
 * Evaluates and edits a path of cubic Bezier segments. Each segment owns four points in a row and
 * shares none with its neighbours, so 8 points make 2 segments. A position along the whole path is
 * found by locate, which turns t into a segment and a local u, and then by bezier. Length,
 * NearestPoint and GetPointForwardFrom sample or step along t on top of that. Insert and Remove
 * change positions and normals at the same index, so that the two lists stay paired.
 */
#include "game/mechanics/rope/bezier_rail_path.h"

#include <stdexcept>

#include "engine/scene/describe.h"

namespace game {

namespace {

using engine::Vec3;

template <class Vector>
Vector bezier(std::span<const Vector> q, float u) {
    // The weights add up to 1: u 0 gives the first point, u 1 the fourth, and u 0.5 mixes them as
    // 1/8, 3/8, 3/8 and 1/8.
    const float v = 1 - u;
    return q[0] * (v * v * v) + q[1] * (3 * u * v * v) + q[2] * (3 * u * u * v) + q[3] * (u * u * u);
}

void require_segment(std::size_t positions) {
    if (positions < 4) throw std::invalid_argument("a Bezier path needs at least 4 points");
}

void require_step(float step) {
    // Written as a negation so that NaN is refused too. With a step of 0 the sampling loops would
    // never end.
    if (!(step > 0)) throw std::invalid_argument("a step along a Bezier path must be above 0");
}

/// The four points of the segment in which `t` lies, and `u` within it.
template <class Vector>
std::pair<std::span<const Vector>, float> locate(std::span<const Vector> list, float t) {
    require_segment(list.size());
    const std::size_t segments = list.size() / 4;
    // With 8 points, t 0.75 gives 1.5, which is segment 1 at u 0.5. At t 1 it gives 2, which the
    // min below pulls back to segment 1 at u 1. Zero, negative and NaN values become 0, which also
    // keeps the cast to an unsigned type valid.
    const float along = t > 0 ? t * static_cast<float>(segments) : 0;
    const std::size_t segment = std::min(static_cast<std::size_t>(along), segments - 1);
    return {list.subspan(4 * segment, 4), along - static_cast<float>(segment)};
}

template <class Vector>
Vector interpolate(std::span<const Vector> list, float t) {
    const auto [points, u] = locate(list, engine::clamp01(t));
    // At the end the last point is returned as stored, without rounding. locate has already run,
    // so a list that is too short throws for any t.
    return t >= 1 ? list.back() : bezier(points, u);
}

}  // namespace

Bezier_Rail_Path::Bezier_Rail_Path() {
    worldPositions.reserve(DEFAULT_CAPACITY);
    worldNormals.reserve(DEFAULT_CAPACITY);
}

void Bezier_Rail_Path::describe(engine::Describe<Bezier_Rail_Path>& type) {
    type.field("worldPositions", &Bezier_Rail_Path::worldPositions);
    type.field("worldNormals", &Bezier_Rail_Path::worldNormals);
}

Vec3 Bezier_Rail_Path::InterpolateBezier3(std::span<const Vec3> list, float t) { return interpolate(list, t); }

engine::Vec4 Bezier_Rail_Path::InterpolateBezier4(std::span<const engine::Vec4> list, float t) {
    return interpolate(list, t);
}

Vec3 Bezier_Rail_Path::InterpolateSegmentBezier3(Vec3 q0, Vec3 q1, Vec3 q2, Vec3 q3, float u) {
    return bezier<Vec3>(std::array{q0, q1, q2, q3}, u);
}

void Bezier_Rail_Path::Interpolate(float t, Vec3& position, Vec3& normal) const {
    position = InterpolatePositions(t);
    normal = InterpolateNormals(t);
}

Vec3 Bezier_Rail_Path::InterpolateSegmentPositions(int segment, float u) const {
    const auto q = [&](int offset) { return GetPosition(4 * segment + offset); };
    return InterpolateSegmentBezier3(q(0), q(1), q(2), q(3), u);
}

Vec3 Bezier_Rail_Path::InterpolateTangent(float t) const {
    const auto [q, u] = locate<Vec3>(worldPositions, t >= 1 ? 0.99f : t);
    const float v = 1 - u;
    // This is the derivative by u within the segment, not by t over the path. GetPointForwardFrom
    // makes up for the difference with NumSegments.
    return (q[1] - q[0]) * (3 * v * v) + (q[2] - q[1]) * (6 * u * v) + (q[3] - q[2]) * (3 * u * u);
}

float Bezier_Rail_Path::Length(float step) const {
    require_step(step);
    float length = 0;
    Vec3 previous = InterpolatePositions(0);
    // Multiplying the index, instead of adding up steps, keeps rounding errors from piling up. A
    // step of 0.3 samples t at 0, 0.3, 0.6 and 0.9, and the result is the sum of the straight
    // chords between those points.
    for (std::int64_t i = 1; static_cast<float>(i) * step <= 1; ++i) {
        const Vec3 point = InterpolatePositions(static_cast<float>(i) * step);
        length += distance(std::exchange(previous, point), point);
    }
    return length;
}

float Bezier_Rail_Path::GetPointForwardFrom(float from, float distance, int iterations) const {
    const float stride = distance / static_cast<float>(iterations);
    for (int i = 0; i < iterations && from <= 1; ++i) {
        // Turns a distance into a change of t. With a stride of 3, a tangent of length 6 and 2
        // segments, t grows by 3 / 12 = 0.25. The tangent is read anew each time, so more
        // iterations follow the curve more closely. The result can come out above 1, since the
        // loop checks only before a step.
        from += stride / (length(InterpolateTangent(from)) * static_cast<float>(NumSegments()));
    }
    return from;
}

Vec3 Bezier_Rail_Path::NearestPoint(float& t, Vec3 to, float step) const {
    require_step(step);
    Vec3 nearest = InterpolatePositions(0);
    t = 0;
    for (std::int64_t i = 1; static_cast<float>(i) * step < 1; ++i) {
        const float along = static_cast<float>(i) * step;
        const Vec3 point = InterpolatePositions(along);
        // On a tie the earlier point stays, so t is the smallest of the equally near samples.
        if (length_squared(point - to) >= length_squared(nearest - to)) continue;
        nearest = point;
        t = along;
    }
    return nearest;
}

void Bezier_Rail_Path::RecalculateFirstSegment(Vec3 position) {
    require_segment(worldPositions.size());
    // This vector has length 1/3 whatever the distance, so points 0, 1 and 2 land at 0, 1/3 and
    // 2/3 of a unit from the given position towards point 3, which does not move.
    const Vec3 third = normalized(GetPosition(3) - position) / 3;
    for (int i = 0; i < 3; ++i) Set(i, position + third * static_cast<float>(i));
}

void Bezier_Rail_Path::RecalculateLastSegment(Vec3 position) {
    require_segment(worldPositions.size());
    const Vec3 third = normalized(LastPosition(3) - position) / 3;
    // Writes backwards from the end: the last point gets the position itself, and the two before
    // it follow at the same spacing.
    for (int i = 0; i < 3; ++i) Set(Count() - 1 - i, position + third * static_cast<float>(i));
}

void Bezier_Rail_Path::Insert(int index, Vec3 position, Vec3 normal) {
    // An index equal to Count() is allowed and appends. Both lists are checked before either
    // changes, so a refused call leaves them paired.
    if (index < 0 || index > Count() || index > std::ssize(worldNormals)) throw std::out_of_range("no such point");
    worldPositions.insert(worldPositions.begin() + index, position);
    worldNormals.insert(worldNormals.begin() + index, normal);
}

void Bezier_Rail_Path::Remove(int index) {
    if (index < 0 || index >= Count() || index >= std::ssize(worldNormals)) throw std::out_of_range("no such point");
    worldPositions.erase(worldPositions.begin() + index);
    worldNormals.erase(worldNormals.begin() + index);
}

void Bezier_Rail_Path::Set(int index, Vec3 position, Vec3 normal) {
    Set(index, position);
    SetNormal(index, normal);
}

void Bezier_Rail_Path::Translate(Vec3 delta) {
    for (Vec3& position : worldPositions) position += delta;
}

void Bezier_Rail_Path::Reset() {
    // Clearing a vector keeps its capacity, so refilling up to that size allocates nothing.
    worldPositions.clear();
    worldNormals.clear();
}

}  // namespace game
