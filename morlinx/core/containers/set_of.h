#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// Preallocated storage with a count of the elements in use, which its holder maintains.
template <class T>
struct SetOf {
    std::vector<T> data;
    int count = 0;

    explicit SetOf(int n = 0) { Allocate(n); }

    int capacity() const { return static_cast<int>(data.size()); }
    void set_capacity(int value) { Allocate(value); }

    /// Makes room for `n` elements and zeroes `count`. Storage that is in use keeps its elements and never shrinks.
    void Allocate(int n) {
        const bool in_use = count >= 1 && !data.empty();
        if (in_use && capacity() > n) return;
        if (!in_use) data.clear();
        data.resize(std::max(n, 0));
        count = 0;
    }

    /// Bounded by the capacity (std::out_of_range), not by `count`.
    const T& Item(int inx) const { return data[checked_index(inx, data.size())]; }
    void set_Item(int inx, T value) { data[checked_index(inx, data.size())] = std::move(value); }
};

}  // namespace zun
