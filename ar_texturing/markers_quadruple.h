#pragma once

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class Describe;
}

namespace ar {

/// Names a printed sheet by its four marker ids. The tracker reports them largest first and they are compared position
/// by position, so a quadruple written in any other order never matches.
struct Markers_Quadruple {
    std::int32_t marker_0 = 0;
    std::int32_t marker_1 = 0;
    std::int32_t marker_2 = 0;
    std::int32_t marker_3 = 0;

    /// No sheet.
    static const Markers_Quadruple invalid;

    constexpr bool is_valid() const { return marker_0 >= 0 && marker_1 >= 0 && marker_2 >= 0 && marker_3 >= 0; }

    constexpr bool operator==(const Markers_Quadruple&) const = default;
    constexpr bool Equals(const Markers_Quadruple& other) const { return *this == other; }

    constexpr std::int32_t GetHashCode() const {
        constexpr auto multiplier = static_cast<std::uint32_t>(-1521134295);
        std::uint32_t hash = 0;
        for (const std::int32_t id : {marker_0, marker_1, marker_2, marker_3}) hash = hash * multiplier + id;
        return static_cast<std::int32_t>(hash - 1800407118u);
    }

    std::string ToString() const;

    static void describe(engine::Describe<Markers_Quadruple>& type);
};

inline constexpr Markers_Quadruple Markers_Quadruple::invalid{-1, -1, -1, -1};

}  // namespace ar
