#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo {

struct Version {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    /// Reads up to the first part that is no number, and leaves the rest 0: "1.x.5" is 1.0.0.
    static Version FromString(std::string_view text);

    auto operator<=>(const Version&) const = default;
    /// 1, 0 or -1. Any version is greater than none.
    int CompareTo(const std::optional<Version>& other) const { return (*this > other) - (*this < other); }
};

/// The version document.
struct Last_Mandatory_Version {
    Version last_mandatory_version;
};

}  // namespace vexo
