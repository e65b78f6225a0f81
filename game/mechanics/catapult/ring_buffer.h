#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

namespace game {

/// A fixed number of the latest elements: the oldest is the tail, the newest the head. Whatever reports failure leaves
/// its argument alone.
template <class T>
class RingBuffer {
public:
    using Initializer = std::function<T()>;

    /// The initializer fills every slot beforehand, for `insert_get` to hand out again and again.
    explicit RingBuffer(int length, const Initializer& initializer = {}) {
        if (length < 1) throw std::invalid_argument("a ring needs at least one slot");
        buf.reserve(length);
        for (int i = 0; i < length; ++i) buf.push_back(initializer ? initializer() : T{});
    }

    /// True when the oldest element was dropped to make room.
    bool insert(T e) {
        const bool dropped = is_full();
        claim_slot() = std::move(e);
        return dropped;
    }
    /// The same, but gives out what the slot already holds.
    bool insert_get(T& e) {
        const bool dropped = is_full();
        e = claim_slot();
        return dropped;
    }
    /// False when it is full.
    bool insert_if_free(T e) { return !is_full() && !insert(std::move(e)); }
    bool insert_get_if_free(T& e) { return !is_full() && !insert_get(e); }

    bool pop_tail(T& e) {
        if (!peek_tail(e)) return false;
        index_tail = wrap_index(index_tail + 1);
        --count_;
        check_got_empty();
        return true;
    }
    bool pop_head(T& e) {
        if (!peek_head(e)) return false;
        --count_;
        check_got_empty();
        return true;
    }

    bool peek_tail(T& e) const { return peek_index(0, e); }
    bool peek_head(T& e) const { return peek_index(count_ - 1, e); }
    /// 0 is the oldest.
    bool peek_index(int i, T& e) const {
        if (i < 0 || i >= count_) return false;
        e = buf[wrap_index(index_tail + i)];
        return true;
    }

    int present_count() const { return count_; }
    void set_present_count(int count) {
        if (count < 0 || count > capacity()) throw std::out_of_range("the count must be within the ring's capacity");
        count_ = count;
    }
    bool is_empty() const { return count_ == 0; }
    bool is_full() const { return count_ == capacity(); }
    void check_got_empty() {
        if (is_empty()) index_tail = 0;
    }
    int get_index_next_insertion() const { return wrap_index(index_tail + count_); }
    /// For an index below twice the capacity.
    int wrap_index(int i) const { return i < capacity() ? i : i - capacity(); }

private:
    int capacity() const { return static_cast<int>(buf.size()); }

    T& claim_slot() {
        T& slot = buf[get_index_next_insertion()];
        if (is_full()) {
            index_tail = wrap_index(index_tail + 1);
        } else {
            ++count_;
        }
        return slot;
    }

    std::vector<T> buf;
    int index_tail = 0;
    int count_ = 0;
};

}  // namespace game
