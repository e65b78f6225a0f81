#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {
class Type;
}

namespace engine::detail {

/// An object as its files describe it, with every `use`, parameter and override worked in.
struct Blueprint {
    struct Part {
        std::string key;  ///< As written, such as "BoxCollider#2".
        const Type* type = nullptr;
        Value settings;
    };

    std::string key;  ///< What an override calls it.
    std::string name, tag;
    std::optional<int> layer;  ///< Without one it takes its parent's.
    bool active = true;
    Vec3 position, scale = Vec3::one;
    Quat rotation;
    std::vector<Part> components;
    std::vector<Blueprint> children;
    std::vector<const std::string*> files;  ///< Those whose root it is.
};

/// Each throws a `ContentError` for a mistake.
Blueprint read_blueprint(const Value& data, std::string name);
Blueprint load_blueprint(const std::string& template_path, Source wanted_by);

std::string template_file(std::string_view template_path);

}  // namespace engine::detail
