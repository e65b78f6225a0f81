#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class Value;

inline constexpr int layer_count = 32;

/// Layers are named in content/project.yaml.
std::optional<int> find_layer(std::string_view name);
/// A layer's name or number.
int layer_from_data(const Value& data);

/// A set of layers. In data: `all`, `none`, a layer, a list of layers, or `{except: [...]}`.
struct LayerMask {
    std::uint32_t bits = ~0u;

    static constexpr LayerMask all() { return {~0u}; }
    static constexpr LayerMask none() { return {0}; }
    static constexpr LayerMask only(int layer) { return {layer >= 0 && layer < layer_count ? 1u << layer : 0}; }
    static LayerMask from_data(const Value& data);

    constexpr bool contains(int layer) const { return (bits & only(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
