#pragma once

#include <optional>
#include <string>

#include "engine/base/files.h"

namespace app {

/// The data folder, claimed for this process for as long as this exists.
class DataFolder {
public:
    /// With an empty `path` it is the usual one, or a temporary one. Throws when another copy of the app has it.
    DataFolder(const std::string& path, bool temporary_by_default);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::optional<engine::TemporaryFolder> temporary_;
    int lock_ = -1;
};

}  // namespace app
