#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace zun {

/// Maps a key to a list of values.
template <class K, class V>
struct Multi_Dictionary {
    std::unordered_map<K, std::vector<V>> dictionary;

    /// Throws std::out_of_range for an unknown key.
    std::vector<V>& Item(const K& key) { return dictionary.at(key); }
    void set_Item(const K& key, std::vector<V> values) { dictionary[key] = std::move(values); }

    void Add(const K& key, V value) { dictionary[key].push_back(std::move(value)); }

    /// `values` is written only when the key is known.
    bool TryGetValues(const K& key, std::vector<V>& values) const {
        const auto found = dictionary.find(key);
        if (found == dictionary.end()) return false;
        values = found->second;
        return true;
    }

    /// Throws std::out_of_range when the key's list is empty.
    bool TryGetFirst(const K& key, V& value) const {
        const auto found = dictionary.find(key);
        if (found == dictionary.end()) return false;
        value = found->second.at(0);
        return true;
    }
};

}  // namespace zun
