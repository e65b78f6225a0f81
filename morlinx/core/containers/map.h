#pragma once

#include <unordered_map>
#include <utility>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// A hash map whose Put tells whether it overwrote.
template <class K, class V>
class Map : public std::unordered_map<K, V> {
public:
    /// Reserves room for `num` entries.
    explicit Map(int num = 0) { this->reserve(checked_size(num)); }

    /// True when `key` was already there.
    bool Put(const K& key, V value) { return !this->insert_or_assign(key, std::move(value)).second; }
};

}  // namespace zun
