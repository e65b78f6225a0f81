#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/bytes.h"

namespace engine {

/// The files of a ZIP archive by relative path. Gives nothing, and logs why, when the archive is damaged or unpacks to
/// more than 256 MiB. An entry whose path would lead out of a folder is logged and left out.
std::optional<std::map<std::string, Bytes>> read_zip(ByteView archive);

/// Stores those files under `folder`, replacing any that are there.
[[nodiscard]] bool extract_zip(const std::string& archive_path, const std::string& folder);

}  // namespace engine
