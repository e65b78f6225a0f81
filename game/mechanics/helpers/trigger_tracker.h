#pragma once

#include <vector>

#include "game/mechanics/helpers/object_filter.h"

namespace game {

/// Keeps the set of accepted bodies that are inside its trigger.
class Trigger_Tracker : public engine::Component {
public:
    Object_Filter filter;

    static void describe(engine::Describe<Trigger_Tracker>& type);

    /// Each once, in the order in which they came. One that was destroyed inside stays as an empty handle, and one
    /// that was deactivated stays too, unless it is a rock that the pool has recalled.
    const std::vector<engine::Ref<engine::Object>>& objects() const { return objects_; }
    /// An empty handle removes all that no longer exist.
    void Untrack(engine::Ref<engine::Object> object);

private:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    engine::Ref<engine::Object> accepted_body(const engine::Collider& collider) const;

    std::vector<engine::Ref<engine::Object>> objects_;
};

}  // namespace game
