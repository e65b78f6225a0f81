/*
 * Validates signed positions and counts before they become unsigned, throwing instead of letting a
 * negative one wrap.
 */
#include "morlinx/core/containers/checked_index.h"

#include <fmt/core.h>

#include <stdexcept>

namespace zun {

void check_range(std::int64_t first, std::int64_t count, std::size_t size) {
    // Subtracting avoids overflow in first + count. For 4 of 10 elements, `first` may be 6 at
    // most.
    if (first < 0 || count < 0 || first > static_cast<std::int64_t>(size) - count) {
        throw std::out_of_range(fmt::format("{} element(s) at position {} do not lie within {}", count, first, size));
    }
}

std::size_t checked_size(std::int64_t count) {
    if (count < 0) throw std::invalid_argument(fmt::format("a size of {} is negative", count));
    return static_cast<std::size_t>(count);
}

}  // namespace zun
