#pragma once

#include <atomic>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Subscriber;
class Value;

namespace detail {

/// The bits of a pointer to a member function, to tell two subscriptions of one owner apart.
struct MethodId {
    unsigned char bits[2 * sizeof(void*)] = {};

    template <class Method>
    static MethodId of(Method method) {
        static_assert(sizeof method <= sizeof bits);
        MethodId id;
        std::memcpy(id.bits, &method, sizeof method);
        return id;
    }
    bool operator==(const MethodId&) const = default;
};

/// One subscription, shared by the event and whoever can end it.
struct Link {
    const void* owner = nullptr;
    MethodId method;
    std::atomic<bool> ended = false;
    std::atomic<int> calls_in_flight = 0;

    /// No call begins after this, and none is still running on another thread.
    void end();
};

/// Marks a link's call as in flight on this thread.
class Call {
public:
    explicit Call(Link& link);
    ~Call();
    Call(const Call&) = delete;
    explicit operator bool() const { return !link_.ended; }

private:
    friend Link;
    Link& link_;
    Call* outer_;
};

class EventBase {
public:
    EventBase() = default;
    /// A copy has the same subscribers.
    EventBase(const EventBase& other);
    EventBase& operator=(const EventBase& other);

    bool empty() const;
    /// Removes everything that `owner` added.
    void remove(const Subscriber& owner);
    void clear();

    /// The calls that data bound to this event, kept so that a copy of its object can bind them again.
    std::shared_ptr<const Value> bound_calls;

protected:
    using Links = std::vector<std::shared_ptr<Link>>;

    std::shared_ptr<const Links> links() const;
    void attach(std::shared_ptr<Link> link, Subscriber* owner);
    void remove_last(const Subscriber& owner, MethodId method);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Links> links_;  ///< Replaced and never changed, so a raise walks it without the lock.
};

}  // namespace detail

/// The owner of subscriptions, which end with it. Every component is one.
///
/// A plain class whose handlers run on another thread calls `end_subscriptions` first thing in its destructor, while
/// its members still exist. Never end a subscription while holding a lock that its handler takes.
class Subscriber {
public:
    Subscriber() = default;
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;
    ~Subscriber() { end_subscriptions(); }

    /// Waits for calls in flight on other threads.
    void end_subscriptions();

private:
    friend detail::EventBase;
    std::vector<std::shared_ptr<detail::Link>> links_;
};

/// One subscription as a value: it ends when this is destroyed, assigned to or reset.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { reset(); }

    void reset();
    explicit operator bool() const { return link_ && !link_->ended; }

private:
    std::shared_ptr<detail::Link> link_;
};

/// Calls its subscribers in the order added, on the thread that raises it. Any thread may add, remove and raise.
///
/// One that is added during a raise waits for the next; one that is removed during a raise is not called. An exception
/// in a subscriber passes to whoever raised the event.
template <class... Args>
class Event : public detail::EventBase {
public:
    using Handler = std::function<void(Args...)>;
    using EventBase::remove;

    /// `on_hit.add(*this, &Lantern::glow)`. Added twice, it is called twice.
    template <std::derived_from<Subscriber> Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void add(Owner& owner, Method method) {
        auto link = make_link([&owner, method](Args... args) { (owner.*method)(args...); });
        link->method = detail::MethodId::of(method);
        attach(std::move(link), &owner);
    }

    void add(Subscriber& owner, Handler handler) { attach(make_link(std::move(handler)), &owner); }

    /// Lasts until the event is cleared or destroyed, so the handler must hold nothing that can go before that.
    void add_unowned(Handler handler) { attach(make_link(std::move(handler)), nullptr); }

    /// Undoes the latest `add` of this owner and method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void remove(const Subscriber& owner, Method method) {
        remove_last(owner, detail::MethodId::of(method));
    }

    Subscription subscribe(Handler handler) {
        auto link = make_link(std::move(handler));
        attach(link, nullptr);
        return Subscription(std::move(link));
    }

    void operator()(Args... args) const {
        const auto snapshot = links();
        if (!snapshot) return;
        for (const auto& link : *snapshot) {
            if (detail::Call call{*link}) static_cast<HandlerLink&>(*link).handler(args...);
        }
    }

private:
    struct HandlerLink : detail::Link {
        Handler handler;
    };

    static std::shared_ptr<detail::Link> make_link(Handler handler) {
        auto link = std::make_shared<HandlerLink>();
        link->handler = std::move(handler);
        return link;
    }
};

}  // namespace engine
