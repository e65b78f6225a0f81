#pragma once

#include <vector>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// An array of a fixed length whose elements are edited in place.
template <class T>
class ArrayWrapper {
public:
    std::vector<T> array;

    explicit ArrayWrapper(int length = 0) : array(checked_size(length)) {}

    int Length() const { return static_cast<int>(array.size()); }

    /// Throws std::out_of_range outside the array.
    T& Item(int i) { return array[checked_index(i, array.size())]; }
    const T& Item(int i) const { return array[checked_index(i, array.size())]; }
};

}  // namespace zun
