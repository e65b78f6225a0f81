#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "morlinx/core/containers/checked_index.h"

/// Range copies and capacity control for lists.
namespace zun::ListExtension {

/// Moves the last element into `out_value`; false, touching nothing, on an empty list.
template <class T>
bool TryPop(std::vector<T>& list, T& out_value) {
    if (list.empty()) return false;
    out_value = std::move(list.back());
    list.pop_back();
    return true;
}

template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
    return list;
}

/// How many more elements fit before the list reallocates.
template <class T>
int AvailableCount(const std::vector<T>& list) {
    return static_cast<int>(list.capacity() - list.size());
}

template <class T>
void ReserveAvailable(std::vector<T>& list, int required_availability) {
    if (AvailableCount(list) < required_availability) list.reserve(list.size() + required_availability);
}

/// Appends `length` elements of `arr` from `offset` on; a negative `length` is the length of `arr`.
/// Running past the end throws std::out_of_range, and what was appended until then stays.
template <class T, class Array>
void Add(std::vector<T>& list, const Array& arr, int offset, int length) {
    const std::size_t size = std::size(arr);
    const std::int64_t end = offset + (length < 0 ? static_cast<std::int64_t>(size) : length);
    for (std::int64_t i = offset; i < end; ++i) list.push_back(arr[checked_index(i, size)]);
}

/// Brings the list to `new_count` elements. `pre_removal(index, element)` sees each element before it leaves the
/// end, and `spawner` makes each new one; without it they are default values.
template <class T>
void MakeCount(std::vector<T>& list, int new_count,
               const std::type_identity_t<std::function<void(int, T&)>>& pre_removal = {},
               const std::type_identity_t<std::function<T()>>& spawner = {}) {
    const std::size_t target = checked_size(new_count);
    for (; list.size() > target; list.pop_back()) {
        if (pre_removal) pre_removal(static_cast<int>(list.size()) - 1, list.back());
    }
    list.reserve(target);
    while (list.size() < target) list.push_back(spawner ? spawner() : T{});
}

}  // namespace zun::ListExtension
