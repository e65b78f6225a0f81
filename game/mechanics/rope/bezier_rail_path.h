#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace game {

/// A path of cubic Bezier segments, with a normal for each position. Every four positions make one segment; segments
/// share none. `t` runs from 0 to 1 over the whole path and `u` over one segment.
///
/// Too few positions for a segment, an index out of range and a step of 0 or less throw.
class Bezier_Rail_Path {
public:
    using Vec3 = engine::Vec3;

    static constexpr int DEFAULT_CAPACITY = 32;

    std::vector<Vec3> worldPositions, worldNormals;

    Bezier_Rail_Path();
    static void describe(engine::Describe<Bezier_Rail_Path>& type);

    static Vec3 InterpolateBezier3(std::span<const Vec3> list, float t);
    static engine::Vec4 InterpolateBezier4(std::span<const engine::Vec4> list, float t);
    static Vec3 InterpolateSegmentBezier3(Vec3 q0, Vec3 q1, Vec3 q2, Vec3 q3, float u);

    Vec3 InterpolatePositions(float t) const { return InterpolateBezier3(worldPositions, t); }
    Vec3 InterpolateNormals(float t) const { return InterpolateBezier3(worldNormals, t); }
    void Interpolate(float t, Vec3& position, Vec3& normal) const;
    Vec3 InterpolateSegmentPositions(int segment, float u) const;
    /// The derivative within the segment. At 1 it is taken at 0.99.
    Vec3 InterpolateTangent(float t) const;

    /// Measured in steps of `t`.
    float Length(float step) const;
    /// The `t` that lies about `distance` further on; above 1 beyond the end.
    float GetPointForwardFrom(float from, float distance, int iterations) const;
    /// Among those a whole number of steps along.
    Vec3 NearestPoint(float& t, Vec3 to, float step) const;

    /// Each moves that end, and points its segment straight at the other end of the segment, with handles a third and
    /// two thirds of a unit long.
    void RecalculateFirstSegment(Vec3 position);
    void RecalculateLastSegment(Vec3 position);

    void Add(Vec3 position, Vec3 normal = Vec3::up) { Insert(Count(), position, normal); }
    void Insert(int index, Vec3 position, Vec3 normal = Vec3::up);
    void Remove(int index);
    void Set(int index, Vec3 position, Vec3 normal);
    void Set(int index, Vec3 position) { worldPositions.at(static_cast<std::size_t>(index)) = position; }
    void SetNormal(int index, Vec3 normal) { worldNormals.at(static_cast<std::size_t>(index)) = normal; }
    void Translate(Vec3 delta);
    void Reset();

    Vec3 GetPosition(int index) const { return worldPositions.at(static_cast<std::size_t>(index)); }
    Vec3 GetNormal(int index) const { return worldNormals.at(static_cast<std::size_t>(index)); }
    Vec3 FirstPosition(int offset = 0) const { return GetPosition(offset); }
    Vec3 LastPosition(int offset = 0) const { return GetPosition(Count() - 1 - offset); }
    int Count() const { return static_cast<int>(worldPositions.size()); }
    int NumSegments() const { return Count() / 4; }
};

}  // namespace game
