#pragma once

#include <cstddef>
#include <cstdint>

namespace zun {

/// Throws std::out_of_range unless the `count` elements from `first` on lie within `size` elements.
void check_range(std::int64_t first, std::int64_t count, std::size_t size);

/// `index` as a subscript into `size` elements; throws std::out_of_range when it is not one.
inline std::size_t checked_index(std::int64_t index, std::size_t size) {
    check_range(index, 1, size);
    return static_cast<std::size_t>(index);
}

/// `count` as the size of an array; throws std::invalid_argument when it is negative.
std::size_t checked_size(std::int64_t count);

}  // namespace zun
