#include "morlinx/core/files/object_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/about.h"
#include "engine/base/files.h"
#include "engine/base/yaml.h"
#include "morlinx/core/files/files.h"
#include "morlinx/core/log.h"
#include "morlinx/core/scene/objects.h"
#include "morlinx/core/text/string_extensions.h"
#include "morlinx/core/types/reflection.h"

namespace zun {
namespace {

using engine::Value;
using Json = nlohmann::ordered_json;

bool is_stored(const engine::Field& field) { return field.writable && !field.is_static; }

Value components_of(const Value& vector) {
    if (vector.size() == 2) return Value::list({vector.as_vec2().x, vector.as_vec2().y});
    if (vector.size() == 3) return Value::list({vector.as_vec3().x, vector.as_vec3().y, vector.as_vec3().z});
    const auto [x, y, z, w] = vector.as_vec4();
    return Value::list({x, y, z, w});
}

/// JSON keeps every digit and quotes every text, and reads back as YAML.
Json to_json(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::none: return nullptr;
    case Value::Kind::boolean: return value.as_bool();
    case Value::Kind::integer: return value.as_integer();
    case Value::Kind::text: return value.as_text();
    case Value::Kind::number:
        if (!std::isfinite(value.as_double())) value.fail("a number is not finite");
        return value.as_double();
    case Value::Kind::vector: return to_json(components_of(value));
    case Value::Kind::list: {
        Json list = Json::array();
        for (const Value& item : value.items()) list.push_back(to_json(item));
        return list;
    }
    case Value::Kind::map: {
        Json map = Json::object();
        for (const auto& [key, item] : value.entries()) map[key] = to_json(item);
        return map;
    }
    default: value.fail("a field points at a scene object or an asset");
    }
}

std::string serialize(engine::Instance obj) {
    if (!obj.type || !obj.address || !engine::find_type(obj.type->id()) || !obj.type->create_record()) {
        throw engine::ContentError({}, "it is not a registered record");
    }
    std::vector<Value::Entry> fields;
    for (const engine::Field& field : obj.type->fields()) {
        if (is_stored(field)) fields.push_back({field.name, field.get(obj.address)});
    }
    const Value document = Value::map({{"library", fmt::format("Morlinx {}", engine::app_version())},
                                       {"type", full_name(obj.type->id())},
                                       {"fields", Value::map(std::move(fields))}});
    return to_json(document).dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

sys::LoadedObject deserialize(const Value& document) {
    const Value& type_name = document.at("type");
    const engine::Type* type =
        VersionDeserializationBinder().BindToType(document.at("library").as_text(), type_name.as_text());
    const sys::LoadedObject loaded{type, type ? type->create_record() : nullptr};
    if (!loaded) type_name.fail(fmt::format("{} is not a registered record", type_name.as_text()));

    // Fields that only another build knows are passed over.
    const Value& fields = document.at("fields");
    for (const engine::Field& field : type->fields()) {
        const Value* value = fields.find(field.name);
        if (value && is_stored(field)) field.set(loaded.object.get(), *value);
    }
    return loaded;
}

}  // namespace

const engine::Type* VersionDeserializationBinder::BindToType(std::string_view assemblyName,
                                                             std::string_view typeName) const {
    return assemblyName.empty() ? nullptr : Objects::GetType(typeName);
}

bool Save(const std::string& fname, engine::Instance obj, bool create_path) {
    try {
        save_bytes(fname, engine::bytes_of(serialize(obj)), create_path);
        return true;
    } catch (const engine::ContentError& error) {
        Log::Err(fmt::format("Can't serialize object in file {} with error: {}", fname, error.what()));
        return false;
    }
}

sys::LoadedObject sys::Load(const std::string& fname) {
    const auto text = engine::read_text(StringExtensions::CleanPath(fname));
    if (!text) return {};
    try {
        return deserialize(engine::parse_yaml(*text, fname));
    } catch (const engine::ContentError& error) {
        Log::Err(fmt::format("Can't de-serialize object in file {} with error: {}", fname, error.what()));
        return {};
    }
}

}  // namespace zun
