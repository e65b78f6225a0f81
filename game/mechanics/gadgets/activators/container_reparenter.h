#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class Trigger_Tracker;

/// Lends a container's contents to it as children, so that they move with it. Everything keeps its world pose.
class Container_Reparenter : public engine::Component {
public:
    enum class Status { CLEAN, REPARENTED_IN };

    engine::Ref<Trigger_Tracker> trigger_tracker;

    static void describe(engine::Describe<Container_Reparenter>& type);

    /// Each is ignored out of turn.
    void reparent_in();
    void reparent_back();

private:
    std::vector<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> old_parents;
    Status status = Status::CLEAN;
};

}  // namespace game
