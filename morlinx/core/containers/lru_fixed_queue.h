#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace zun {

/// A set of at most `length` keys, ordered from the most to the least recently touched.
template <class T, class Hash = std::hash<T>>
class LRU_Fixed_Queue {
public:
    /// One slot. Those in use form a doubly linked list that ends in -1 both ways.
    struct Element {
        T value{};
        int index = 0;
        int more_recent_index = -1;
        int less_recent_index = -1;
    };

    std::unordered_map<T, int, Hash> dict;  ///< The slot of each key.
    std::vector<int> free_indices;          ///< A stack, its top at the back.
    std::vector<Element> elements;
    int most_recent_index = -1;
    int least_recent_index = -1;

    /// Throws std::invalid_argument for a `length` below 2.
    explicit LRU_Fixed_Queue(int length) {
        if (length < 2) {
            throw std::invalid_argument("LRU_Fixed_Queue length must be of 2 at least. " + std::to_string(length) +
                                        " was requested.");
        }
        elements.resize(length);
        for (int i = 0; i < length; ++i) elements[i].index = i;
        dict.reserve(length);
        init_free_indices();
    }

    /// Makes `value` the most recent key. `removed` is written only when another key had to make room for it.
    void touch(const T& value, T& removed, bool& did_remove, bool& was_inserted) {
        const auto found = dict.find(value);
        was_inserted = found == dict.end();
        did_remove = was_inserted && insert(value, removed);
        if (!was_inserted) move_up(found->second);
    }

    void remove(const T& value) {
        const auto found = dict.find(value);
        if (found == dict.end()) return;
        unlink(found->second);
        free_index(found->second);
        dict.erase(found);
    }

    void clear() {
        dict.clear();
        init_free_indices();
        most_recent_index = least_recent_index = -1;
    }

    bool is_full() const { return free_indices.empty(); }
    int count() const { return static_cast<int>(elements.size() - free_indices.size()); }

private:
    bool insert(T value, T& removed) {
        const bool evicts = is_full();
        if (evicts) {
            removed = elements[least_recent_index].value;
            remove(removed);
        }
        const int slot = reserve_free_index();
        dict.emplace(value, slot);
        elements[slot].value = std::move(value);
        link_in_front(slot);
        return evicts;
    }

    void move_up(int index) {
        unlink(index);
        link_in_front(index);
    }

    void unlink(int slot) {
        const int newer = elements[slot].more_recent_index;
        const int older = elements[slot].less_recent_index;
        (older < 0 ? least_recent_index : elements[older].more_recent_index) = newer;
        (newer < 0 ? most_recent_index : elements[newer].less_recent_index) = older;
    }

    void link_in_front(int slot) {
        elements[slot].more_recent_index = -1;
        elements[slot].less_recent_index = most_recent_index;
        (most_recent_index < 0 ? least_recent_index : elements[most_recent_index].more_recent_index) = slot;
        most_recent_index = slot;
    }

    int reserve_free_index() {
        const int index = free_indices.back();
        free_indices.pop_back();
        return index;
    }

    void free_index(int index) { free_indices.push_back(index); }

    /// Slot 0 ends on top, so an empty queue fills in ascending order.
    void init_free_indices() {
        free_indices.clear();
        for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) free_index(i);
    }
};

}  // namespace zun
