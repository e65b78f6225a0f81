#pragma once

#include <cstdint>

/// Space is left-handed with y up and z forward; one unit is a centimetre. Angles are in degrees.
namespace engine {

inline constexpr float pi = 3.14159265358979323846f;

constexpr float radians(float angle) { return angle * (pi / 180); }
constexpr float degrees(float angle) { return angle * (180 / pi); }
/// Unlike std::clamp, it is defined when `low` exceeds `high`.
constexpr float clamp(float x, float low, float high) { return x < low ? low : x > high ? high : x; }
constexpr float clamp01(float x) { return clamp(x, 0, 1); }
/// `t` is clamped to 0..1, as in every `lerp` here.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `x` lies between `a` and `b`, 0..1; 0 when they are equal.
constexpr float inverse_lerp(float a, float b, float x) { return a == b ? 0 : clamp01((x - a) / (b - a)); }
float smooth_step(float a, float b, float t);
float move_towards(float from, float to, float max_step);
/// `x` wrapped into [0, length).
float repeat(float x, float length);
/// `x` bouncing between 0 and `length`.
float ping_pong(float x, float length);
/// The shortest turn between two angles, in (-180, 180].
float delta_angle(float from, float to);
/// Equal but for rounding.
bool approximately(float a, float b);

struct Vec2 {
    float x = 0, y = 0;

    static const Vec2 zero, one;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr bool operator==(const Vec2&) const = default;
};
inline constexpr Vec2 Vec2::zero{}, Vec2::one{1, 1};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static const Vec3 zero, one, right, left, up, down, forward, back;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    constexpr Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};
inline constexpr Vec3 Vec3::zero{}, Vec3::one{1, 1, 1}, Vec3::right{1, 0, 0}, Vec3::left{-1, 0, 0}, Vec3::up{0, 1, 0},
    Vec3::down{0, -1, 0}, Vec3::forward{0, 0, 1}, Vec3::back{0, 0, -1};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
    friend constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    constexpr Vec4& operator+=(Vec4 b) { return *this = *this + b; }
    constexpr Vec4& operator-=(Vec4 b) { return *this = *this - b; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr bool operator==(const Vec4&) const = default;
    constexpr Vec3 xyz() const { return {x, y, z}; }
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr float length_squared(Vec2 v) { return dot(v, v); }
constexpr float length_squared(Vec3 v) { return dot(v, v); }
float length(Vec2 v);
float length(Vec3 v);
float length(Vec4 v);
inline float distance(Vec2 a, Vec2 b) { return length(a - b); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
/// Zero for a vector shorter than 1e-5.
Vec2 normalized(Vec2 v);
Vec3 normalized(Vec3 v);
Vec4 normalized(Vec4 v);
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// Turns the direction and blends the length.
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 component_min(Vec3 a, Vec3 b);
Vec3 component_max(Vec3 a, Vec3 b);
Vec3 component_abs(Vec3 v);
Vec3 move_towards(Vec3 from, Vec3 to, float max_step);
Vec3 clamp_length(Vec3 v, float max_length);
Vec3 project(Vec3 v, Vec3 onto);
Vec3 project_on_plane(Vec3 v, Vec3 normal);
Vec3 reflect(Vec3 v, Vec3 unit_normal);
/// Some unit vector at a right angle to `v`.
Vec3 perpendicular(Vec3 v);
/// 0..180; 0 when either is zero.
float angle_between(Vec3 a, Vec3 b);
float signed_angle(Vec3 from, Vec3 to, Vec3 axis);
bool is_finite(Vec3 v);

/// A rotation. The all-zero quaternion reads as no rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quat identity;

    /// Turns about z, then x, then y.
    static Quat from_euler(Vec3 angles);
    static Quat from_euler(float x, float y, float z) { return from_euler({x, y, z}); }
    static Quat from_angle_axis(float angle, Vec3 axis);
    /// The shortest turn that takes one direction to the other.
    static Quat from_to(Vec3 from, Vec3 to);
    /// Points +z along `forward`. No rotation for a zero `forward`; the shortest turn when `up` is parallel to it.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up);

    /// Each in [0, 360). A roll within 0.05 degrees of none reads as exactly 0, never as 360.
    Vec3 euler() const;

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat rotation, Vec3 v);
    Quat& operator*=(Quat b) { return *this = *this * b; }
    constexpr bool operator==(const Quat&) const = default;
};
inline constexpr Quat Quat::identity{};

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Quat normalized(Quat q);
/// The normalised straight blend, the short way round.
Quat lerp(Quat a, Quat b, float t);
Quat slerp(Quat a, Quat b, float t);
Quat slerp_unclamped(Quat a, Quat b, float t);
/// 0..180; exactly 0 when the dot product exceeds 0.999999.
float angle_between(Quat a, Quat b);
Quat rotate_towards(Quat from, Quat to, float max_angle);

/// Column-major, as OpenGL takes it; it multiplies column vectors.
struct Mat4 {
    Vec4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Mat4 from_pose(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3::one);
    /// Projections from a view that looks along +z to OpenGL's clip space.
    static Mat4 perspective(float vertical_fov, float aspect, float near, float far);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);

    float& at(int row, int column) { return columns[column][row]; }
    float at(int row, int column) const { return columns[column][row]; }
    const float* data() const { return &columns[0].x; }

    friend constexpr Vec4 operator*(const Mat4& m, Vec4 v) {
        return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
    }
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    bool operator==(const Mat4&) const = default;

    Vec3 transform_point(Vec3 p) const { return (*this * Vec4{p.x, p.y, p.z, 1}).xyz(); }
    Vec3 transform_vector(Vec3 v) const { return (*this * Vec4{v.x, v.y, v.z, 0}).xyz(); }
    /// With the perspective division.
    Vec3 project_point(Vec3 p) const;

    Vec3 position() const { return columns[3].xyz(); }
    Quat rotation() const;
    /// x is negative for a mirroring matrix.
    Vec3 scale() const;
};

/// All zero for a matrix that has no inverse.
Mat4 inverse(const Mat4& m);
Mat4 transpose(const Mat4& m);

}  // namespace engine
