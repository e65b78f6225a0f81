#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/type.h"

namespace zun {

/// A cell that holds any one of the values that an editor shows.
union Value {
    std::int32_t i;
    engine::Rgba8 c32;
    std::intptr_t tid, data;
    float f;
    engine::Vec2 f2;
    engine::Vec3 f3;
    engine::Vec4 f4;
    engine::Mat4 f4x4;

    /// All zero.
    constexpr Value() : f4x4{{{}, {}, {}, {}}} {}
};

/// A described field of some type, with the kind of value that it holds.
struct Field {
    enum class Type {
        None,
        Float,
        Color,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Matrix4,
        Texture2D,
        Texture3D,
        TextureCube,
        IntType,
    };
    enum class Usage { Value, Position, Normal, Direction, ColorPackedX4 };

    const engine::Field* f;
    Type t;
    Usage u = Usage::Value;

    explicit Field(const engine::Field& field) : f(&field), t(IsLerpable(field)) {}

    /// None for anything but floats and what is made of them.
    static Type IsLerpable(const engine::Field& field);

    /// Gives D's floats and colours the values at `v`, clamped to [0, 1], between A's and B's. Other kinds are skipped.
    /// All three are of the type that the fields belong to.
    static void Lerp(std::span<const Field> f, engine::Instance D, engine::Instance A, engine::Instance B, float v);
    /// Gives D all of these fields from A, whatever their kind.
    static void Copy(std::span<const Field> f, engine::Instance D, engine::Instance A);
};

}  // namespace zun
