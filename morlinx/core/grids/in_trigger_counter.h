#pragma once

// Holds CountedType and InTriggerCounter.

#include <map>

#include "engine/scene/component.h"

namespace zun {

/// Says what an InTriggerCounter counts its object as. It goes beside the collider.
class CountedType : public engine::Component {
public:
    int countedTypeID = 0;

    static void describe(engine::Describe<CountedType>& type);
};

/// Counts the objects inside its object's trigger, by their CountedType.
class InTriggerCounter : public engine::Component {
public:
    /// Entries stay once made, and an exit without its entry makes one negative.
    std::map<int, int> counter;

    /// The pairs of type and count.
    const std::map<int, int>& GetEnumerator() const { return counter; }

    void on_trigger_enter(engine::Collider& other) override { count(other, 1); }
    void on_trigger_exit(engine::Collider& other) override { count(other, -1); }

private:
    void count(const engine::Collider& other, int change);
};

}  // namespace zun
