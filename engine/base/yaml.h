#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

/// Malformed YAML, or a key given twice, throws a `ContentError`.
namespace engine {

/// `file` is the name that errors give.
Value parse_yaml(std::string_view text, std::string_view file = "<text>");

/// Any file, such as the user's configuration.
Value read_yaml(const std::string& path);

/// A file under the content folder, such as "models/rock.yaml"; parsed once and kept. A missing one is an error at
/// `wanted_by`.
const Value& content_yaml(std::string_view relative_path, Source wanted_by = {});

}  // namespace engine
