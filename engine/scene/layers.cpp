/*
 * Reads layers out of data, as an index from 0 to 31 or as a set of bits, and looks names up in
 * the project's layer table.
 */
#include "engine/scene/layers.h"

#include <fmt/core.h>

#include "engine/base/yaml.h"

namespace engine {
namespace {

const Value& named_layers() { return content_yaml("project.yaml")["layers"]; }

}  // namespace

std::optional<int> find_layer(std::string_view name) {
    const Value* number = named_layers().find(name);
    return number ? std::optional(number->as_int()) : std::nullopt;
}

int layer_from_data(const Value& data) {
    if (data.is_number()) {
        if (data.as_int() < 0 || data.as_int() >= layer_count) data.fail("a layer's number is 0 to 31");
        return data.as_int();
    }
    if (const auto layer = find_layer(data.as_text())) return *layer;

    std::vector<std::string_view> names;
    for (const auto& entry : named_layers().entries()) names.push_back(entry.key);
    data.fail(fmt::format("unknown layer '{}'{}", data.as_text(), suggest(data.as_text(), names)));
}

// Recurses, so the forms nest: a list joins the masks of its items, and an empty one gives no
// layers. With ui as layer 5, {except: [ui, 0]} joins 32 and 1 into 0x21 and flips that to
// 0xFFFFFFDE.
LayerMask LayerMask::from_data(const Value& data) {
    if (data.is_map()) {
        data.allow_keys({"except"});
        return ~from_data(data["except"]);
    }
    if (data.is_list() || data.is_none()) {
        LayerMask mask = none();
        for (const Value& layer : data.items()) mask = mask | from_data(layer);
        return mask;
    }
    const std::string word = data.as_text();
    // Both words win over a layer of the same name.
    return word == "all" ? all() : word == "none" ? none() : only(layer_from_data(data));
}

}  // namespace engine
