/*
 * Raises events whose listeners come, go and destroy things, and checks who is called by the
 * letters each listener collects. Listeners are tied either to a subscriber, whose end removes
 * them, or to a subscription held by the caller.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace engine {
namespace {

struct Listener : Subscriber {
    std::string heard;
    void first() { heard += 'a'; }
    void second() { heard += 'b'; }
};

TEST(Event, CallsInOrderAndRemovesByIdentity) {
    Event<> event;
    Listener listener;
    event.add(listener, &Listener::second);
    event.add(listener, &Listener::first);
    event.add(listener, &Listener::second);
    event();
    // The first raise gives "bab". This takes out one entry only, the later of the two equal ones,
    // so the next raise gives "ba" and not "ab".
    event.remove(listener, &Listener::second);
    event();
    event.remove(listener);
    event();
    EXPECT_EQ(listener.heard, "babba");
    EXPECT_TRUE(event.empty());
}

TEST(Event, ASubscriptionLastsUntilItEndsOrIsReplaced) {
    Event<int> event;
    std::string heard;
    Subscription subscription = event.subscribe([&](int n) { heard += "a" + std::to_string(n); });
    event(1);
    subscription = event.subscribe([&](int n) { heard += "b" + std::to_string(n); });
    event(2);
    Subscription moved = std::move(subscription);
    event(3);
    moved.reset();
    event(4);
    {
        const Subscription scoped = event.subscribe([&](int n) { heard += "c" + std::to_string(n); });
        event(5);
    }
    event(6);
    EXPECT_EQ(heard, "a1b2b3c5");
    EXPECT_TRUE(event.empty());
}

TEST(Event, ToleratesChangesDuringARaise) {
    auto event = std::make_unique<Event<>>();
    auto doomed = std::make_unique<Listener>();
    Listener late, last;
    event->add(*doomed, [&] {
        event->add(late, &Listener::first);
        doomed.reset();
        // The event itself goes while its raise is running, yet the raise still reaches `last`. It
        // passes over `late`, which was added after the raise began.
        event.reset();
    });
    event->add(*doomed, [] { FAIL() << "called after its owner was destroyed"; });
    event->add(last, &Listener::first);
    (*event)();
    EXPECT_EQ(late.heard, "");
    EXPECT_EQ(last.heard, "a");
}

TEST(Event, TheEndOfASubscriptionWaitsForACallOnAnotherThreadEvenOneThatHasUnsubscribed) {
    Event<> event;
    auto owner = std::make_unique<Subscriber>();
    std::latch entered(1);
    bool finished = false;
    event.add(*owner, [&] {
        // By now the owner holds a different entry from the one running, so its end cannot find
        // the running call by looking through its current entries.
        event.remove(*owner);
        event.add(*owner, [] {});
        entered.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finished = true;
    });

    const std::jthread raiser([&] { event(); });
    entered.wait();
    // Must block until the sleeping call is over. That wait is also what lets the plain bool be
    // read here without a race.
    owner.reset();
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace engine
