/*
 * Writes a shader parameter's source line and puts its value on a material. Both steps go by the
 * parameter's type: the source line comes from one table of spellings, the value takes a chain of
 * tests that ends in a plain list of floats. A value without numbers is treated as an empty list.
 */
#include "morlinx/media/textures/uniform.h"

#include <fmt/core.h>

#include <algorithm>

#include "morlinx/core/containers/checked_index.h"

namespace zun {
namespace {

using Type = Uniform::Type;

struct Spelling {
    Type type;
    std::string_view name;
    std::string_view declaration;  ///< With a place for the uniform's name.
};

// The row for None has to stay first, because spelling_of falls back on row 0. A row without a
// declaration gives an empty source line.
constexpr Spelling spellings[] = {
    {Type::None, "None"},
    {Type::Float, "Float", "float\t{};"},
    {Type::IntType, "IntType"},
    {Type::Color, "Color", "float4\t{};"},
    {Type::Vector, "Vector", "float4\t{};"},
    {Type::Quaternion, "Quaternion"},
    {Type::Matrix, "Matrix"},
    {Type::Kernel3, "Kernel3"},
    {Type::Kernel5, "Kernel5"},
    {Type::FloatN, "FloatN", "float\t{}[100];"},
    {Type::VectorN, "VectorN"},
    {Type::MatrixN, "MatrixN"},
    {Type::Texture2D, "Texture2D", "sampler2D\t{};"},
    {Type::Texture3D, "Texture3D", "sampler3D\t{};"},
    {Type::TextureCube, "TextureCube", "samplerCube\t{};"},
    {Type::Transform, "Transform"},
};

const Spelling& spelling_of(Type type) {
    const auto found = std::ranges::find(spellings, type, &Spelling::type);
    return found != std::end(spellings) ? *found : spellings[0];
}

}  // namespace

void Uniform::Value::Set(engine::Vec4 v) {
    // A missing `f` counts as size 0, so the check fails before `f` is dereferenced.
    check_range(0, 4, f ? f->size() : 0);
    for (int i = 0; i < 4; ++i) (*f)[i] = v[i];
}

std::string_view Uniform::type_name(Type t) { return spelling_of(t).name; }

std::string Uniform::UniformDeclaration() const {
    return fmt::format(fmt::runtime(spelling_of(type).declaration), name);
}

int Uniform::SetOnMaterial(engine::Material& m) {
    if (name_id <= 0) name_id = engine::PropertyId(name).number;

    const std::vector<float> f = value.f.value_or(std::vector<float>());
    if (type == Type::Float) {
        m.set_float(name, f.at(0));
    } else if (type == Type::Color || type == Type::Vector) {
        m.set_vector(name, {f.at(0), f.at(1), f.at(2), f.at(3)});
    } else if (isTexture(type)) {
        // get_if gives null when the reference holds an object instead of a texture, and the
        // material then gets a null texture.
        const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&value.reference);
        m.set_texture(name, texture ? *texture : nullptr);
    } else if (!f.empty()) {
        m.set_floats(name, f);
    }
    return name_id;
}

}  // namespace zun
