#include "engine/base/event.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {
namespace {

/// The calls that this thread is inside, innermost first.
thread_local detail::Call* innermost_call = nullptr;

/// Guards every subscriber's list. Subscribing is rare, and there are many subscribers.
std::mutex subscribers_mutex;

bool has_ended(const std::shared_ptr<detail::Link>& link) { return link->ended; }

}  // namespace

namespace detail {

void Link::end() {
    ended = true;
    int own_calls = 0;
    for (const Call* call = innermost_call; call; call = call->outer_) own_calls += &call->link_ == this;
    while (calls_in_flight > own_calls) std::this_thread::yield();
}

Call::Call(Link& link) : link_(link), outer_(std::exchange(innermost_call, this)) { ++link_.calls_in_flight; }

Call::~Call() {
    innermost_call = outer_;
    --link_.calls_in_flight;
}

EventBase::EventBase(const EventBase& other) : bound_calls(other.bound_calls), links_(other.links()) {}

EventBase& EventBase::operator=(const EventBase& other) {
    auto theirs = other.links();
    bound_calls = other.bound_calls;
    const std::lock_guard lock(mutex_);
    links_.swap(theirs);
    return *this;
}

std::shared_ptr<const EventBase::Links> EventBase::links() const {
    const std::lock_guard lock(mutex_);
    return links_;
}

bool EventBase::empty() const {
    const auto current = links();
    return !current || std::ranges::all_of(*current, has_ended);
}

void EventBase::attach(std::shared_ptr<Link> link, Subscriber* owner) {
    link->owner = owner;
    // Handlers that are dropped here may own anything, so they must die outside the locks.
    Links dropped;
    if (owner) {
        const std::lock_guard lock(subscribers_mutex);
        // A link that nobody else holds belonged to an event that is gone. One that has ended itself may still be in
        // its call, which the owner's end must wait for.
        const auto stale = std::ranges::partition(owner->links_, [](const auto& held) {
            return (!held->ended || held->calls_in_flight > 0) && held.use_count() > 1;
        });
        dropped.assign(stale.begin(), stale.end());
        owner->links_.erase(stale.begin(), stale.end());
        owner->links_.push_back(link);
    }

    std::shared_ptr<const Links> replaced;
    auto extended = std::make_shared<Links>();
    const std::lock_guard lock(mutex_);
    if (links_) std::ranges::remove_copy_if(*links_, std::back_inserter(*extended), has_ended);
    extended->push_back(std::move(link));
    replaced = std::exchange(links_, std::move(extended));
}

void EventBase::remove(const Subscriber& owner) {
    const auto current = links();
    if (!current) return;
    for (const auto& link : *current) {
        if (link->owner == &owner) link->end();
    }
}

void EventBase::remove_last(const Subscriber& owner, MethodId method) {
    const auto current = links();
    if (!current) return;
    const auto found = std::find_if(current->rbegin(), current->rend(), [&](const auto& link) {
        return link->owner == &owner && link->method == method && !link->ended;
    });
    if (found != current->rend()) (*found)->end();
}

void EventBase::clear() {
    std::shared_ptr<const Links> removed;
    {
        const std::lock_guard lock(mutex_);
        removed.swap(links_);
    }
    bound_calls.reset();
    if (!removed) return;
    for (const auto& link : *removed) link->end();
}

}  // namespace detail

void Subscriber::end_subscriptions() {
    std::vector<std::shared_ptr<detail::Link>> ending;
    {
        const std::lock_guard lock(subscribers_mutex);
        ending.swap(links_);
    }
    for (const auto& link : ending) link->end();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        link_ = std::move(other.link_);
    }
    return *this;
}

void Subscription::reset() {
    if (const auto link = std::exchange(link_, nullptr)) link->end();
}

}  // namespace engine
