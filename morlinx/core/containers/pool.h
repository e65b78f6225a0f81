#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// An item that knows its position in a Pool. `T` is the handle that items are held by:
/// `class Ball : public engine::Component, public zun::IPooled<engine::Ref<Ball>>`.
template <class T>
class IPooled {
public:
    virtual ~IPooled() = default;

    /// For the item's users; the pool never calls it.
    virtual void put_back_in_pool() = 0;
    /// Makes a fresh item of the same kind.
    virtual T new_one() = 0;
    virtual int get_pool_index() const = 0;
    virtual void set_pool_index(int new_pool_index) = 0;
};

/// Reuses items instead of making new ones. `T` is a handle (engine::Ref, std::shared_ptr) to an IPooled<T>.
/// Activating and deactivating the items is left to the caller.
template <class T>
class Pool {
public:
    std::vector<T> _pool;  ///< The live items, then the free ones.
    int _count = 0;        ///< Live items.
    int _capacity = 0;     ///< Live and free items.
    T spawner{};           ///< Makes the items, and is not one of them.

    void init(T new_spawner, int capacity) {
        spawner = std::move(new_spawner);
        _pool.clear();
        _count = _capacity = 0;
        grow(capacity);
    }

    /// A free item; a full pool doubles first. Throws std::out_of_range on a pool of capacity 0.
    T take_away() {
        if (is_full()) grow(-1);
        T item = _pool[checked_index(_count, _pool.size())];
        ++_count;
        return item;
    }

    /// Frees `e`, which take_away then hands out next. False, changing nothing, unless it is a live item of this pool.
    bool put_back(T e) {
        if (!e) return false;
        const int index = e->get_pool_index();
        if (index < 0 || index >= _count || _pool[index] != e) return false;
        const int last = --_count;
        std::swap(_pool[index], _pool[last]);
        _pool[last]->set_pool_index(last);
        _pool[index]->set_pool_index(index);
        return true;
    }

    bool is_full() const { return _count == _capacity; }

    /// Grows to `new_capacity`, or to twice the size when that would not be larger.
    void grow(int new_capacity) {
        const int target = _capacity < new_capacity ? new_capacity : 2 * _capacity;
        _pool.reserve(target);
        for (; _capacity < target; ++_capacity) {
            _pool.push_back(spawner->new_one());
            _pool.back()->set_pool_index(_capacity);
        }
    }

    /// Drops free items until the capacity is the live count times `free_percentage`. One item always stays, so that
    /// the pool can double again.
    void shrink_to(float free_percentage) {
        const float live = static_cast<float>(_count);
        const float target = std::max({live, 1.0f, std::ceil(live * free_percentage)});
        if (target >= static_cast<float>(_capacity)) return;
        _capacity = static_cast<int>(target);
        _pool.resize(_capacity);
    }

    void shrink_to_fit() { shrink_to(0); }
};

}  // namespace zun
