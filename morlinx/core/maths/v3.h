/*
 * Carries three floats and hands them out, or takes them back, in whatever order the caller names.
 * Each setter undoes the getter of the same letters, so `v.set_zx(v.zx())` leaves `v` as it was.
 * Implicit conversions to and from engine::Vec3 let one stand in for the other.
 */
#pragma once

#include "engine/base/math.h"

namespace zun {

/// A vector whose components can be read and written in any order: `zy()` is (z, y).
struct V3 {
    float x = 0, y = 0, z = 0;

    constexpr V3() = default;
    // Explicit, so that a lone number never turns into a vector unasked.
    constexpr explicit V3(float all) : x(all), y(all), z(all) {}
    constexpr V3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr V3(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator engine::Vec3() const { return {x, y, z}; }

    constexpr engine::Vec2 xy() const { return {x, y}; }
    constexpr engine::Vec2 xz() const { return {x, z}; }
    constexpr engine::Vec2 yz() const { return {y, z}; }
    constexpr engine::Vec2 yx() const { return {y, x}; }
    constexpr engine::Vec2 zx() const { return {z, x}; }
    constexpr engine::Vec2 zy() const { return {z, y}; }
    constexpr void set_xy(engine::Vec2 v) { *this = {v.x, v.y, z}; }
    // The first letter takes v.x and the second v.y: given (1, 2), the vector (7, 8, 9) becomes
    // (1, 8, 2).
    constexpr void set_xz(engine::Vec2 v) { *this = {v.x, y, v.y}; }
    constexpr void set_yz(engine::Vec2 v) { *this = {x, v.x, v.y}; }
    constexpr void set_yx(engine::Vec2 v) { *this = {v.y, v.x, z}; }
    constexpr void set_zx(engine::Vec2 v) { *this = {v.y, y, v.x}; }
    constexpr void set_zy(engine::Vec2 v) { *this = {x, v.y, v.x}; }

    constexpr V3 xyz() const { return {x, y, z}; }
    constexpr V3 xzy() const { return {x, z, y}; }
    constexpr V3 yxz() const { return {y, x, z}; }
    constexpr V3 yzx() const { return {y, z, x}; }
    constexpr V3 zyx() const { return {z, y, x}; }
    constexpr V3 zxy() const { return {z, x, y}; }
    // Writing an order is reading its inverse; only the two rotations are not their own.
    constexpr void set_xyz(V3 v) { *this = v; }
    constexpr void set_xzy(V3 v) { *this = v.xzy(); }
    constexpr void set_yxz(V3 v) { *this = v.yxz(); }
    // Here y takes v.x, z takes v.y and x takes v.z, which is v.zxy(). Given (1, 2, 3) the vector
    // becomes (3, 1, 2), and yzx() then reads (1, 2, 3) back.
    constexpr void set_yzx(V3 v) { *this = v.zxy(); }
    constexpr void set_zyx(V3 v) { *this = v.zyx(); }
    constexpr void set_zxy(V3 v) { *this = v.yzx(); }

    friend constexpr V3 operator/(V3 a, V3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    // Wrapping `b` selects the V3 overload above; a plain `a / b` would call this operator again
    // without end.
    friend constexpr engine::Vec3 operator/(V3 a, engine::Vec3 b) { return a / V3(b); }
    friend constexpr engine::Vec3 operator/(engine::Vec3 a, V3 b) { return V3(a) / b; }
    friend constexpr V3 operator/(float a, V3 b) { return V3(a) / b; }
    constexpr bool operator==(const V3&) const = default;
};

}  // namespace zun
