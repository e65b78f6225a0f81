/*
 * Lends each entity a generation counter, whose value at birth is copied into its handles.
 * Destroying the entity moves the counter on, so old handles stop matching even when the next
 * entity takes the same counter.
 */
#include "engine/base/ref.h"

#include <fmt/core.h>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

/// Counters are reused and never freed, so that a handle may outlive everything.
class GenerationPool {
public:
    detail::Generation* take() {
        const std::lock_guard lock(mutex_);
        if (free_.empty()) return &all_.emplace_back(0);
        detail::Generation* generation = free_.back();
        free_.pop_back();
        return generation;
    }

    void give_back(detail::Generation* generation) {
        const std::lock_guard lock(mutex_);
        free_.push_back(generation);
    }

private:
    std::mutex mutex_;
    // A deque keeps its elements in place as it grows, which the pointers held by entities and
    // handles rely on.
    std::deque<detail::Generation> all_;
    std::vector<detail::Generation*> free_;
};

GenerationPool& pool() {
    // Never deleted, so entities and handles that are destroyed during program exit still find
    // their counters.
    static GenerationPool& immortal = *new GenerationPool;
    return immortal;
}

}  // namespace

void detail::throw_empty_ref(const char* function) {
    std::string_view target = function;
    // Clang ends the function's name with the type: "[T = Door]" gives "Door", with 5 characters
    // skipped in front and the closing bracket dropped. Other forms are shown whole.
    if (const auto at = target.find("[T = "); at != target.npos) target = target.substr(at + 5, target.size() - at - 6);
    throw std::logic_error(fmt::format("an empty handle to {} was used", target));
}

Entity::Entity() : generation_(pool().take()), born_(*generation_) {}

Entity::~Entity() {
    // Must come before the counter is given back, or a new entity could be born with the value
    // that old handles still hold.
    expire();
    pool().give_back(generation_);
}

// Set from `born_` rather than incremented, so expiring early and again in the destructor moves it
// once: born at 7, it stays at 8.
void Entity::expire() { *generation_ = born_ + 1; }

}  // namespace engine
