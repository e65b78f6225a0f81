#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// A hash map that enumerates in insertion order and persists as two parallel arrays.
///
/// The arrays are a snapshot, taken by OnBeforeSerialize: access by key works on the map, access by position on the
/// snapshot, and neither changes the other. In JSON it is `{"m_keys": [...], "m_values": [...]}`; in a scene file it
/// is an ordinary mapping.
template <class K, class V>
class SerializableDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// Mutable because writing a dictionary, even a constant one, takes a new snapshot.
    mutable std::optional<std::vector<K>> m_keys;
    mutable std::optional<std::vector<V>> m_values;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<value_type> pairs) { CopyFrom(pairs); }

    /// Takes the pairs of any other map, in its order.
    template <class Map>
        requires requires { typename Map::mapped_type; }
    explicit SerializableDictionary(const Map& dict) {
        CopyFrom(dict);
    }

    /// The value of `key`, inserted as a default value when it is new. The reference lasts until the map next changes.
    V& operator[](const K& key) {
        const auto [position, is_new] = positions_.try_emplace(key, entries_.size());
        if (is_new) entries_.emplace_back(key, V{});
        return entries_[position->second].second;
    }

    /// Throws std::out_of_range for an unknown key.
    V& at(const K& key) { return entries_[positions_.at(key)].second; }
    const V& at(const K& key) const { return entries_[positions_.at(key)].second; }

    /// An overwritten key keeps its place in the order.
    void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }

    const_iterator find(const K& key) const {
        const auto position = positions_.find(key);
        return position == positions_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(position->second);
    }

    bool contains(const K& key) const { return positions_.contains(key); }

    /// False when there was no such key.
    bool erase(const K& key) {
        const auto found = positions_.find(key);
        if (found == positions_.end()) return false;
        const std::size_t gap = found->second;
        positions_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(gap));
        for (std::size_t i = gap; i < entries_.size(); ++i) positions_[entries_[i].first] = i;
        return true;
    }

    void clear() {
        entries_.clear();
        positions_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    /// Replaces the contents by the pairs of `dict`. The snapshot stays as it was.
    template <class Pairs>
    void CopyFrom(const Pairs& dict) {
        std::vector<value_type> pairs(dict.begin(), dict.end());
        clear();
        for (auto& [key, value] : pairs) insert_or_assign(key, std::move(value));
    }

    /// Takes a new snapshot of the map.
    void OnBeforeSerialize() const {
        m_keys.emplace().reserve(size());
        m_values.emplace().reserve(size());
        for (const auto& [key, value] : entries_) {
            m_keys->push_back(key);
            m_values->push_back(value);
        }
    }

    /// Refills the map from the arrays and drops them; does nothing when one is missing or their lengths differ.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i) insert_or_assign((*m_keys)[i], std::move((*m_values)[i]));
        m_keys.reset();
        m_values.reset();
    }

    /// The number of entries in the map, whatever the snapshot holds.
    int Length() const { return static_cast<int>(size()); }

    /// Access by position throws std::out_of_range outside the snapshot, and when there is none.
    const K& GetKey(int i) const { return element(m_keys, i); }
    const V& GetValue(int i) const { return element(m_values, i); }
    const V& Item(int inx) const { return element(m_values, inx); }
    void set_Item(int inx, V value) { element(m_values, inx) = std::move(value); }

    /// The first position of `key` in the snapshot, or -1.
    int FindIndex(const K& key) const {
        if (!m_keys) throw std::out_of_range("the dictionary has no snapshot");
        const auto found = std::find(m_keys->begin(), m_keys->end(), key);
        return found == m_keys->end() ? -1 : static_cast<int>(found - m_keys->begin());
    }

private:
    template <class T>
    static T& element(std::optional<std::vector<T>>& array, int i) {
        const std::size_t position = checked_index(i, array ? array->size() : 0);
        return (*array)[position];
    }

    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> positions_;
};

/// Whether a JSON value reads as a `T` without leaving its range: converting one that does not is undefined. Anything
/// but a number fits.
template <class T, class Json>
bool fits_json_number(const Json& value) {
    if constexpr (!std::is_arithmetic_v<T> || std::same_as<T, bool>) {
        return true;
    } else if constexpr (std::floating_point<T>) {
        return !value.is_number() || std::abs(value.template get<double>()) <= std::numeric_limits<T>::max();
    } else if (value.is_number_unsigned()) {
        return std::in_range<T>(value.template get<std::uint64_t>());
    } else {
        return !value.is_number() ||
               (value.is_number_integer() && std::in_range<T>(value.template get<std::int64_t>()));
    }
}

template <class Json, class K, class V>
void to_json(Json& json, const SerializableDictionary<K, V>& dictionary) {
    dictionary.OnBeforeSerialize();
    json = Json::object();
    json["m_keys"] = *dictionary.m_keys;
    json["m_values"] = *dictionary.m_values;
}

template <class Json, class K, class V>
void from_json(const Json& json, SerializableDictionary<K, V>& dictionary) {
    const auto read = [&json]<class T>(const char* name, std::optional<std::vector<T>>& array) {
        array.reset();
        const auto member = json.find(name);
        if (member == json.end() || member->is_null()) return;
        if (member->is_array() && !std::ranges::all_of(*member, fits_json_number<T, Json>)) {
            throw std::range_error(std::string(name) + " holds a number out of range");
        }
        array = member->template get<std::vector<T>>();
    };
    read("m_keys", dictionary.m_keys);
    read("m_values", dictionary.m_values);
    dictionary.OnAfterDeserialize();
}

class StringsDictionary : public SerializableDictionary<std::string, std::string> {};

}  // namespace zun

/// Without this, a class derived from the dictionary would be taken for an ordinary map.
template <class Dictionary>
    requires std::derived_from<
        Dictionary, zun::SerializableDictionary<typename Dictionary::key_type, typename Dictionary::mapped_type>>
struct nlohmann::adl_serializer<Dictionary> {
    template <class Json>
    static void to_json(Json& json, const Dictionary& dictionary) {
        zun::to_json(json, dictionary);
    }
    template <class Json>
    static void from_json(const Json& json, Dictionary& dictionary) {
        zun::from_json(json, dictionary);
    }
};
