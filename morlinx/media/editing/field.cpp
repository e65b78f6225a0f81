/*
 * Copies or blends described fields from one object to another through the engine's accessors.
 * IsLerpable sorts a field by its C++ type when the Field is built, and Lerp later goes by that
 * stored kind alone.
 */
#include "morlinx/media/editing/field.h"

#include <utility>

namespace zun {

Field::Type Field::IsLerpable(const engine::Field& field) {
    static const std::pair<const std::type_info&, Type> kinds[] = {
        {typeid(float), Type::Float},          {typeid(engine::Color), Type::Color},
        {typeid(engine::Vec2), Type::Vector2}, {typeid(engine::Vec3), Type::Vector3},
        {typeid(engine::Vec4), Type::Vector4}, {typeid(engine::Quat), Type::Quaternion},
        {typeid(engine::Mat4), Type::Matrix4},
    };
    for (const auto& [held, kind] : kinds) {
        if (held == *field.value_type) return kind;
    }
    return Type::None;
}

void Field::Lerp(std::span<const Field> f, engine::Instance D, engine::Instance A, engine::Instance B, float v) {
    for (const Field& field : f) {
        // `as` is the member of engine::Value that unpacks the kind. For a float of 2 in A and 6
        // in B, a v of 0.25 writes 3 to D.
        const auto blend = [&](auto as) {
            field.f->set(D.address, engine::lerp((field.f->get(A.address).*as)(), (field.f->get(B.address).*as)(), v));
        };
        if (field.t == Type::Float) blend(&engine::Value::as_float);
        if (field.t == Type::Color) blend(&engine::Value::as_color);
    }
}

void Field::Copy(std::span<const Field> f, engine::Instance D, engine::Instance A) {
    for (const Field& field : f) field.f->set(D.address, field.f->get(A.address));
}

}  // namespace zun
