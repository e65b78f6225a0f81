/*
 * Numbers shader property names and keeps their values in a flat list searched by number. A read
 * looks in the block itself, then in a table of defaults, and ends at the zero value of the type
 * asked for. A fingerprint hashes the list in its order, and that of the global block is offered
 * to the shared-state watch when the program's statics are initialised.
 */
#include "engine/render/properties.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>

#include "engine/base/shared_state.h"
#include "engine/render/fingerprint.h"
#include "engine/render/texture.h"

namespace engine {

PropertyId::PropertyId(std::string_view name) {
    // Numbers follow the order in which names are first met, starting at 1, so 0 stays free for a
    // default PropertyId. They hold for this run only and should not be stored.
    static std::map<std::string, int, std::less<>> numbers;
    auto found = numbers.find(name);
    if (found == numbers.end()) found = numbers.emplace(name, static_cast<int>(numbers.size()) + 1).first;
    number = found->second;
}

const PropertyBlock::Property* PropertyBlock::find(PropertyId id) const {
    const auto found = std::ranges::find(entries_, id, &decltype(entries_)::value_type::first);
    return found == entries_.end() ? nullptr : &found->second;
}

// An FNV-1a hash over the bytes of each number and value.
std::uint64_t PropertyBlock::fingerprint(std::uint64_t seed) const {
    std::uint64_t hash = seed ^ 0xcbf29ce484222325;
    const auto mix = [&](const void* data, std::size_t size) {
        for (const auto byte : std::span(static_cast<const std::uint8_t*>(data), size))
            hash = (hash ^ byte) * 0x100000001b3;
    };
    for (const auto& [id, value] : entries_) {
        mix(&id.number, sizeof id.number);
        std::visit(
            [&]<class T>(const T& held) {
                if constexpr (std::is_same_v<T, std::vector<float>>) {
                    mix(held.data(), held.size() * sizeof(float));
                } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) {
                    // The address tells which texture it is, the revision whether its pixels have
                    // changed; a null one counts as revision 0.
                    const Texture* texture = held.get();
                    const std::uint64_t revision = texture ? texture->revision() : 0;
                    mix(&texture, sizeof texture);
                    mix(&revision, sizeof revision);
                } else {
                    mix(&held, sizeof held);
                }
            },
            value);
    }
    return hash;
}

// An existing entry is overwritten in place, even by another type, so its position in the
// fingerprint stays. A new one may move the list in memory, so a pointer from `find` must not be
// kept across a set.
void PropertyBlock::set(PropertyId id, Property value) {
    if (const Property* existing = find(id))
        const_cast<Property&>(*existing) = std::move(value);
    else
        entries_.emplace_back(id, std::move(value));
}

const PropertyBlock::Property* PropertyBlock::fallback(PropertyId id) {
    static const PropertyBlock defaults = [] {
        PropertyBlock block;
        block.set_color("_Color", Color::white);
        block.set_vector("_MainTex_ST", {1, 1, 0, 0});
        block.set_float("_Frames", 1);
        block.set_float("_Cutoff", 0.5f);
        block.set_float("_SrcBlend", 1);
        block.set_float("_ZWrite", 1);
        block.set_matrix("u_view_projection", {});
        return block;
    }();
    return defaults.find(id);
}

template <class T>
T PropertyBlock::get(PropertyId id) const {
    // The default stands in only where nothing is set. "_Cutoff" set as a vector reads as the
    // float 0, not 0.5, because the held type does not match.
    const Property* own = find(id);
    const T* value = std::get_if<T>(own ? own : fallback(id));
    return value ? *value : T{};
}

float PropertyBlock::get_float(PropertyId id) const { return get<float>(id); }
Vec4 PropertyBlock::get_vector(PropertyId id) const { return get<Vec4>(id); }
Mat4 PropertyBlock::get_matrix(PropertyId id) const { return get<Mat4>(id); }
std::vector<float> PropertyBlock::get_floats(PropertyId id) const { return get<std::vector<float>>(id); }
std::shared_ptr<Texture> PropertyBlock::get_texture(PropertyId id) const { return get<std::shared_ptr<Texture>>(id); }

Color PropertyBlock::get_color(PropertyId id) const {
    const auto [r, g, b, a] = get_vector(id);
    return {r, g, b, a};
}

PropertyBlock& shader_globals() {
    static PropertyBlock globals;
    return globals;
}

namespace {

void read_shader_globals(SharedState& state) { state["the shader globals"] = shader_globals().fingerprint(); }

[[maybe_unused]] const bool watched = (watch_shared_state(read_shader_globals), true);

}  // namespace

}  // namespace engine
