#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

class Texture;

/// A shader property's name as a number above 0, which is quicker to look up. A text converts by itself.
struct PropertyId {
    int number = 0;

    explicit PropertyId(int number = 0) : number(number) {}
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;
};

/// Values for a shader's uniforms. A draw takes each from the renderer's own block, else from its material, else from
/// `shader_globals`. Where none has it, a texture and "_Color" are white and most else is zero.
class PropertyBlock {
public:
    /// Colours are kept as vectors and integers as floats, so either getter reads them.
    using Property = std::variant<float, Vec4, Mat4, std::vector<float>, std::shared_ptr<Texture>>;

    void set_float(PropertyId id, float value) { set(id, value); }
    void set_int(PropertyId id, int value) { set(id, static_cast<float>(value)); }
    void set_vector(PropertyId id, Vec4 value) { set(id, value); }
    void set_color(PropertyId id, Color value) { set(id, Vec4{value.r, value.g, value.b, value.a}); }
    void set_matrix(PropertyId id, const Mat4& value) { set(id, value); }
    void set_floats(PropertyId id, std::vector<float> values) { set(id, std::move(values)); }
    void set_texture(PropertyId id, std::shared_ptr<Texture> texture) { set(id, std::move(texture)); }

    float get_float(PropertyId id) const;
    int get_int(PropertyId id) const { return static_cast<int>(get_float(id)); }
    Vec4 get_vector(PropertyId id) const;
    Color get_color(PropertyId id) const;
    Mat4 get_matrix(PropertyId id) const;
    std::vector<float> get_floats(PropertyId id) const;
    std::shared_ptr<Texture> get_texture(PropertyId id) const;

    /// Null when it is not set here.
    const Property* find(PropertyId id) const;
    bool empty() const { return entries_.empty(); }
    /// Changes with any value, and with the pixels of any texture; the same for the same values set in the same order.
    std::uint64_t fingerprint(std::uint64_t seed = 0) const;
    void clear() { entries_.clear(); }

    /// What a property is where nothing sets it; null for zero.
    static const Property* fallback(PropertyId id);

private:
    void set(PropertyId id, Property value);
    template <class T>
    T get(PropertyId id) const;

    std::vector<std::pair<PropertyId, Property>> entries_;
};

PropertyBlock& shader_globals();

}  // namespace engine
