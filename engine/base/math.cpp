/*
 * Carries out the scalar, vector, quaternion and matrix operations, converting to glm and back
 * where glm does the work. Directions pass through `normalized`, which turns a vector too short to
 * have one into zero; `perpendicular`, `from_angle_axis` and `look_rotation` test for that zero
 * and fall back to a fixed answer instead of dividing by it. The rotation builders rest on each
 * other: `look_rotation` falls back to `from_to`, which uses `perpendicular` and
 * `from_angle_axis`. Nothing here keeps state between calls.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float tiny_length = 1e-5f;

glm::vec3 to_glm(Vec3 v) { return {v.x, v.y, v.z}; }
// The glm constructor takes w first, whereas `Quat` stores it last. An all-zero quaternion must
// become the identity here, or every product with it would be zero.
glm::quat to_glm(Quat q) { return q == Quat{0, 0, 0, 0} ? glm::quat(1, 0, 0, 0) : glm::quat(q.w, q.x, q.y, q.z); }
// Relies on the four columns lying in memory as 16 consecutive floats.
glm::mat4 to_glm(const Mat4& m) { return glm::make_mat4(m.data()); }
Vec3 from_glm(glm::vec3 v) { return {v.x, v.y, v.z}; }
Quat from_glm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

Mat4 from_glm(const glm::mat4& m) {
    Mat4 result;
    for (int i = 0; i < 4; ++i) result.columns[i] = {m[i].x, m[i].y, m[i].z, m[i].w};
    return result;
}

template <class Vector>
Vector unit_or_zero(Vector v) {
    const float size = length(v);
    return size > tiny_length ? v / size : Vector{};
}

/// In [0, 360), with rounding noise around a whole turn read as 0.
float wrap_angle(double angle_in_radians, double snap) {
    const double angle = glm::degrees(angle_in_radians);
    // Without the snap, -0.00001 would become 359.99999, which rounds to 360 as a float and leaves
    // the range.
    if (std::abs(angle) <= snap) return 0;
    return static_cast<float>(angle < 0 ? angle + 360 : angle);
}

}  // namespace

float smooth_step(float a, float b, float t) {
    t = clamp01(t);
    // Eases in and out: a quarter of the way from 0 to 100 gives 15.625.
    return lerp(a, b, t * t * (3 - 2 * t));
}

float move_towards(float from, float to, float max_step) {
    return std::abs(to - from) <= max_step ? to : from + (to > from ? max_step : -max_step);
}

float repeat(float x, float length) {
    if (length <= 0) return 0;
    // `floor` rounds down, so negative input wraps too: -30 with length 360 gives 330.
    const float wrapped = x - std::floor(x / length) * length;
    // A tiny negative `x` can round up to `length` itself, which is outside the range; that and
    // NaN become 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// With length 10, 13 is 3 past the turning point and gives 7.
float ping_pong(float x, float length) { return length - std::abs(repeat(x, 2 * length) - length); }

float delta_angle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // reads as -20.
    const float turn = repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

bool approximately(float a, float b) {
    // The tolerance is relative, about 0.001 at 1000. The floor lets two zeros pass the strict
    // comparison, but 0 and 1e-10 still differ.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float length(Vec2 v) { return std::sqrt(dot(v, v)); }
float length(Vec3 v) { return std::sqrt(dot(v, v)); }
float length(Vec4 v) { return std::sqrt(dot(v, v)); }
Vec2 normalized(Vec2 v) { return unit_or_zero(v); }
Vec3 normalized(Vec3 v) { return unit_or_zero(v); }
Vec4 normalized(Vec4 v) { return unit_or_zero(v); }

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    if (length(a) <= tiny_length || length(b) <= tiny_length) return lerp(a, b, t);
    // Halfway from (2, 0, 0) to (0, 4, 0) this gives a vector of length 3 at 45 degrees.
    return slerp(Quat{}, Quat::from_to(a, b), t) * normalized(a) * lerp(length(a), length(b), t);
}

Vec3 component_min(Vec3 a, Vec3 b) { return from_glm(glm::min(to_glm(a), to_glm(b))); }
Vec3 component_max(Vec3 a, Vec3 b) { return from_glm(glm::max(to_glm(a), to_glm(b))); }
Vec3 component_abs(Vec3 v) { return from_glm(glm::abs(to_glm(v))); }

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
    const float gap = distance(from, to);
    // The test for a zero gap matters when `max_step` is negative: it prevents a division by zero.
    return gap <= max_step || gap == 0 ? to : from + (to - from) * (max_step / gap);
}

Vec3 clamp_length(Vec3 v, float max_length) { return length(v) > max_length ? normalized(v) * max_length : v; }
// Dividing by the squared length means `onto` need not be a unit vector.
Vec3 project(Vec3 v, Vec3 onto) { return dot(onto, onto) > 0 ? onto * (dot(v, onto) / dot(onto, onto)) : Vec3{}; }
Vec3 project_on_plane(Vec3 v, Vec3 normal) { return v - project(v, normal); }
Vec3 reflect(Vec3 v, Vec3 unit_normal) { return v - unit_normal * (2 * dot(v, unit_normal)); }

Vec3 perpendicular(Vec3 v) {
    const Vec3 unit = normalized(v);
    if (unit == Vec3::zero) return Vec3::up;
    // The helper axis must not be nearly parallel to `unit`, or the projection would leave almost
    // nothing to normalise; hence the switch to `right` for steep vectors.
    return normalized(project_on_plane(std::abs(unit.y) < 0.9f ? Vec3::up : Vec3::right, unit));
}

float angle_between(Vec3 a, Vec3 b) {
    if (a == Vec3::zero || b == Vec3::zero) return 0;
    // Both arguments carry the same factor, the product of the two lengths, so neither vector need
    // be normalised. Unlike an arccosine, this stays accurate near 0 and 180.
    return degrees(std::atan2(length(cross(a, b)), dot(a, b)));
}

float signed_angle(Vec3 from, Vec3 to, Vec3 axis) {
    // Only the sign depends on `axis`: from right to up is 90 about forward and -90 about back.
    return dot(axis, cross(from, to)) < 0 ? -angle_between(from, to) : angle_between(from, to);
}

bool is_finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quat Quat::from_euler(Vec3 angles) {
    const auto about = [](double angle, glm::dvec3 axis) { return glm::angleAxis(glm::radians(angle), axis); };
    // The rightmost factor acts on a vector first.
    return from_glm(glm::quat(about(angles.y, {0, 1, 0}) * about(angles.x, {1, 0, 0}) * about(angles.z, {0, 0, 1})));
}

Quat Quat::from_angle_axis(float angle, Vec3 axis) {
    axis = normalized(axis);
    return axis == Vec3::zero ? Quat{} : from_glm(glm::angleAxis(radians(angle), to_glm(axis)));
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
    from = normalized(from);
    to = normalized(to);
    const Vec3 axis = cross(from, to);
    // Parallel directions give no usable axis. Opposite ones take a half turn about any
    // perpendicular; equal ones, or a zero input, take no turn.
    if (length(axis) <= tiny_length) return dot(from, to) < 0 ? from_angle_axis(180, perpendicular(from)) : Quat{};
    return from_angle_axis(angle_between(from, to), axis);
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    const Vec3 x = normalized(cross(normalized(up), z));
    // Zero when `forward` or `up` is zero or the two are parallel.
    if (x == Vec3::zero) return from_to(Vec3::forward, z);
    // The y axis is rebuilt from z and x, so `up` is only a hint and need not be at a right angle
    // to `forward`.
    return normalized(from_glm(glm::quat_cast(glm::mat3(to_glm(x), to_glm(cross(z, x)), to_glm(z)))));
}

Vec3 Quat::euler() const {
    constexpr double noise = 1e-4, roll_noise = 0.05;
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(to_glm(*this))));
    const double pitch_cosine = std::hypot(m[0][1], m[1][1]);
    // The cosine is never negative, so pitch stays within 90 degrees of level: a pitch of 100
    // reads back as 80, with yaw and roll turned by 180.
    const float pitch = wrap_angle(std::atan2(-m[2][1], pitch_cosine), noise);
    // Looking straight up or down, yaw and roll are one turn: call it yaw.
    if (pitch_cosine < 3e-4) return {pitch, wrap_angle(std::atan2(-m[0][2], m[0][0]), noise), 0};
    return {pitch, wrap_angle(std::atan2(m[2][0], m[2][2]), noise),
            wrap_angle(std::atan2(m[0][1], m[1][1]), roll_noise)};
}

Quat operator*(Quat a, Quat b) { return from_glm(to_glm(a) * to_glm(b)); }
Vec3 operator*(Quat rotation, Vec3 v) { return from_glm(to_glm(rotation) * to_glm(v)); }
Quat normalized(Quat q) { return from_glm(glm::normalize(to_glm(q))); }

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // `q` and `-q` are the same rotation; flipping the sign of the second weight blends towards
    // the nearer of the two.
    return from_glm(glm::normalize(to_glm(a) * (1 - t) + to_glm(b) * (dot(a, b) < 0 ? -t : t)));
}

Quat slerp(Quat a, Quat b, float t) { return slerp_unclamped(a, b, clamp01(t)); }
Quat slerp_unclamped(Quat a, Quat b, float t) { return from_glm(glm::normalize(glm::slerp(to_glm(a), to_glm(b), t))); }

float angle_between(Quat a, Quat b) {
    const float cosine = std::abs(glm::dot(to_glm(a), to_glm(b)));
    // The dot product is the cosine of half the angle. The cutoff also keeps a product rounded
    // above 1 out of `acos`, which would give NaN.
    return cosine > 0.999999f ? 0 : degrees(2 * std::acos(cosine));
}

Quat rotate_towards(Quat from, Quat to, float max_angle) {
    const float angle = angle_between(from, to);
    // Angles under about 0.16 degrees read as 0, so the last bit of a turn jumps to `to`, even
    // with a `max_angle` of 0.
    return angle <= max_angle || angle == 0 ? to : slerp_unclamped(from, to, max_angle / angle);
}

Mat4 Mat4::from_pose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = from_glm(glm::mat4_cast(to_glm(rotation)));
    // Scaling the columns, not the rows, makes the scale act before the rotation.
    for (int axis = 0; axis < 3; ++axis) m.columns[axis] = m.columns[axis] * scale[axis];
    m.columns[3] = {position.x, position.y, position.z, 1};
    return m;
}

Mat4 Mat4::perspective(float vertical_fov, float aspect, float near, float far) {
    return from_glm(glm::perspectiveLH_NO(radians(vertical_fov), aspect, near, far));
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
    return from_glm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Each column of `b` is carried through `a`, so the product applies `b` first.
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
}

Vec3 Mat4::project_point(Vec3 p) const {
    const Vec4 projected = *this * Vec4{p.x, p.y, p.z, 1};
    // A `w` of 0 has no projection, and the result is then the zero vector.
    return projected.w == 0 ? Vec3{} : projected.xyz() / projected.w;
}

// The x column is not read, so a mirrored matrix still gives a proper rotation; `scale` reports
// the mirroring on x to match.
Quat Mat4::rotation() const { return Quat::look_rotation(columns[2].xyz(), columns[1].xyz()); }

Vec3 Mat4::scale() const {
    const Vec3 x = columns[0].xyz(), y = columns[1].xyz(), z = columns[2].xyz();
    // A negative determinant means mirroring, whichever axis caused it: a pose scaled by (1, -2,
    // 1) reads back as (-1, 2, 1), with a rotation that makes up the difference.
    return {dot(cross(x, y), z) < 0 ? -length(x) : length(x), length(y), length(z)};
}

Mat4 inverse(const Mat4& m) {
    const glm::mat4 matrix = to_glm(m);
    // `isnormal` refuses a determinant that is zero, subnormal, infinite or NaN, so a uniform
    // scale of 1e-13 already counts as having no inverse.
    return from_glm(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

Mat4 transpose(const Mat4& m) { return from_glm(glm::transpose(to_glm(m))); }

}  // namespace engine
