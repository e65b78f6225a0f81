/*
 * Reads materials from data and shares them through one cache, whether they are named files or
 * written in place. Properties, whose keys start with an underscore, go to the shader by name; the
 * other keys are settings of the material itself. Since shared materials are held by many, their
 * fingerprints are reported to the shared state watch, which can then tell when one has changed.
 */
#include "engine/render/material.h"

#include "engine/base/shared_state.h"
#include "engine/base/yaml.h"
#include "engine/render/asset_cache.h"
#include "engine/render/fingerprint.h"
#include "engine/render/texture.h"
#include "engine/scene/codec.h"

namespace engine {
namespace {

// The order decides: text that parses as a colour is a colour, and only other text names a
// texture. A list of two is a vector, and what remains must read as a colour.
void read_property(Material& material, const std::string& name, const Value& value) {
    const auto color = value.is_text() ? Color::parse(value.as_text()) : std::nullopt;
    if (value.is_number())
        material.set_float(name, value.as_float());
    else if (color)
        material.set_color(name, *color);
    else if (value.is_text() || value.is_map())
        material.set_texture(name, Texture::from_data(value));
    else if (value.size() == 2)
        material.set_vector(name, {value.as_vec2().x, value.as_vec2().y});
    else
        material.set_color(name, value.as_color());
}

std::shared_ptr<Material> read_material(const Value& data) {
    auto material = std::make_shared<Material>(Shader::find(data.find("shader") ? data["shader"].as_text() : "lit"));
    if (!material->shader) data.fail("there is no such shader in content/shaders");
    // Comes before everything else because set_blend also writes the depth writing and the queue.
    // A "queue" or "depth_write" in the data is applied later and so wins over the blend's own.
    if (data.find("blend")) material->set_blend(decode<Blend>(data["blend"]));

    std::vector<Value::Entry> settings;
    for (const auto& [key, value] : data.entries()) {
        if (key.starts_with('_'))
            read_property(*material, key, value);
        else
            settings.push_back({key, value});
    }
    // Only the settings are checked against the known names, so a misspelt one is refused, while
    // any underscored property passes. The source is carried over to the new map, which was not
    // read from a file itself.
    Value::map(std::move(settings))
        .with_source(data.source())
        .allow_keys({"shader", "blend", "two_sided", "depth_write", "depth_test", "queue", "keywords", "still"});
    if (data.find("two_sided")) material->two_sided = data["two_sided"].as_bool();
    if (data.find("depth_write")) material->set_int("_ZWrite", data["depth_write"].as_bool());
    if (data.find("depth_test")) material->depth_test = data["depth_test"].as_bool();
    if (data.find("queue")) material->queue = data["queue"].as_int();
    if (data.find("still")) material->still = data["still"].as_bool();
    for (const Value& keyword : data["keywords"].items()) material->keywords.set(keyword.as_text(), true);
    return material;
}

AssetCache<Material>& named_materials() {
    static AssetCache<Material> cache;
    return cache;
}

void read_shared_materials(SharedState& state) {
    // Made here if need be, so that a test that makes it and changes it is caught as well.
    state["the standard material"] = Material::standard()->fingerprint();
    named_materials().for_each(
        [&](const std::string& key, const Material& held) { state["material " + key] = held.fingerprint(); });
}

// Exists for its initialiser, which registers the function when the program starts; the comma then
// yields the value.
[[maybe_unused]] const bool watched = (watch_shared_state(read_shared_materials), true);

}  // namespace

// A field of its own, outside its settings, would make a material larger than the two that it is made of: the settings
// end on a whole word, so that no field fits into their last bytes unseen.
static_assert(sizeof(Material) == sizeof(PropertyBlock) + sizeof(MaterialSettings));

// The name is filled in before the shader is moved from, since the members are initialised in this
// order.
Material::Material(std::shared_ptr<Shader> shader)
    : MaterialSettings{.name = shader ? shader->name() : "", .shader = std::move(shader)} {}

std::shared_ptr<Material> Material::from_data(const Value& data) {
    AssetCache<Material>& cache = named_materials();
    if (data.is_map()) {
        // Every instance of a template shares what it wrote in place, and nobody else does.
        const Source source = data.source();
        // The key joins file, line and contents, so equal text on two lines makes two materials,
        // and a change to one leaves the other alone.
        return cache.get(fmt::format("{}:{}:{}", source.file ? *source.file : "", source.line, data.to_string()),
                         [&] { return read_material(data); });
    }
    return cache.get(data.as_text(), [&] {
        auto material = read_material(content_yaml("materials/" + data.as_text() + ".yaml", data.source()));
        material->name = data.as_text();
        return material;
    });
}

// One object for all callers: a change made through it shows wherever it is used.
const std::shared_ptr<Material>& Material::standard() {
    static const auto material = std::make_shared<Material>(Shader::find("lit"));
    return material;
}

// Materials that differ only in name come out equal. The shader counts by its address, so a
// fingerprint means something only within one run.
std::uint64_t Material::fingerprint(std::uint64_t seed) const {
    // Every setting is named, so that one added cannot be left out unseen.
    const auto& [name, shader, keywords, two_sided, depth_test, still, queue] =
        static_cast<const MaterialSettings&>(*this);
    static_cast<void>(name);  // It shows nowhere.
    const std::uint64_t hash =
        mixed(PropertyBlock::fingerprint(seed), shader.get(), queue, two_sided, depth_test, still);
    return mixed(hash, std::hash<std::string>{}(keywords.defines()));
}

Color Material::color() const { return get_color("_Color"); }
void Material::set_color(Color color) { set_color("_Color", color); }
std::shared_ptr<Texture> Material::main_texture() const { return get_texture("_MainTex"); }
void Material::set_main_texture(std::shared_ptr<Texture> texture) { set_texture("_MainTex", std::move(texture)); }

void Material::set_blend(Blend blend) {
    struct Mode {
        BlendFactor source, destination;
        int queue;
    };
    using enum BlendFactor;
    // Indexed by Blend, so a new mode needs its row at the same position as in the enum. With
    // source_alpha and one_minus_source_alpha, an alpha of 0.25 gives a quarter of the new colour
    // and three quarters of what was there.
    static constexpr Mode modes[] = {{one, zero, -1},
                                     {one, zero, cutout_queue},
                                     {source_alpha, one_minus_source_alpha, transparent_queue},
                                     {one, one_minus_source_alpha, transparent_queue},
                                     {source_alpha, one, transparent_queue}};
    const Mode& mode = modes[static_cast<int>(blend)];
    set_int("_SrcBlend", static_cast<int>(mode.source));
    set_int("_DstBlend", static_cast<int>(mode.destination));
    // Depth is written only where the old colour is fully replaced; anything seen through must not
    // hide what is drawn behind it later.
    set_int("_ZWrite", mode.destination == zero);
    // Both keywords are set either way, so changing from one blend to another clears what the
    // earlier one switched on.
    keywords.set("_ALPHATEST_ON", blend == Blend::cutout);
    keywords.set("_ALPHAPREMULTIPLY_ON", blend == Blend::premultiplied);
    queue = mode.queue;
}

}  // namespace engine
