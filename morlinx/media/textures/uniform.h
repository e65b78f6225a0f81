#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/material.h"

namespace engine {
class Object;
}

namespace zun {

/// One parameter of a shader, with its value and range.
class Uniform {
public:
    /// Three bytes, from the highest: the kind, the components in a row of a grid, and the number of components.
    enum class Type {
        None = 0x000000,
        Float = 0x010001,
        IntType = 0x020001,
        Color = 0x030004,
        Vector = 0x040004,
        Quaternion = 0x050004,
        Matrix = 0x060410,
        Kernel3 = 0x070309,
        Kernel5 = 0x080519,
        FloatN = 0x140064,
        VectorN = 0x150064,
        MatrixN = 0x160064,
        Texture2D = 0x6500C8,
        Texture3D = 0x6600C8,
        TextureCube = 0x6700C8,
        Transform = 0xCC0096,
    };

    enum class Usage { Value, Position, Normal };

    struct Value {
        std::optional<std::vector<float>> f;
        std::variant<std::shared_ptr<engine::Texture>, engine::Ref<engine::Object>> reference;

        /// Overwrites the first four of `f`; throws when there are fewer.
        void Set(engine::Vec4 v);
    };

    std::string name;
    int name_id = -1;  ///< The number of its property, once it has been set on a material.
    Type type = Type::None;
    Usage usage = Usage::Value;
    Value value, minValue, maxValue;

    static constexpr int compos(Type t) { return static_cast<int>(t) & 0xFF; }
    static constexpr int perLine(Type t) { return static_cast<int>(t) >> 8 & 0xFF; }
    static constexpr bool isAtomic(Type t) { return t >= Type::Float && t <= Type::Quaternion; }
    static constexpr bool isGrid(Type t) { return t >= Type::Matrix && t <= Type::Kernel5; }
    static constexpr bool isValueN(Type t) { return t >= Type::FloatN && t <= Type::MatrixN; }
    static constexpr bool isValue(Type t) { return t <= Type::MatrixN; }
    static constexpr bool isTexture(Type t) { return t >= Type::Texture2D && t <= Type::TextureCube; }
    static constexpr bool isRef(Type t) { return t >= Type::Texture2D; }
    static constexpr bool isObject(Type t) { return t >= Type::Transform; }
    static std::string_view type_name(Type t);

    /// Its line in a shader's source; empty for the types that have none.
    std::string UniformDeclaration() const;

    /// Returns `name_id`. Throws when a float, colour or vector has too few numbers.
    int SetOnMaterial(engine::Material& m);
};

}  // namespace zun
