/*
 * Moves the tracked objects under the tracker's object and later returns them to the parents noted
 * in old_parents. The status makes the two calls alternate, so a repeated reparent_in cannot
 * overwrite the noted parents with the container itself.
 */
#include "game/mechanics/gadgets/activators/container_reparenter.h"

#include "engine/scene/describe.h"
#include "game/mechanics/helpers/trigger_tracker.h"

namespace game {

void Container_Reparenter::describe(engine::Describe<Container_Reparenter>& type) {
    type.field("trigger_tracker", &Container_Reparenter::trigger_tracker);
    type.property("status", &Container_Reparenter::status);
}
ENGINE_TYPE(Container_Reparenter);

void Container_Reparenter::reparent_in() {
    if (status != Status::CLEAN) return;
    old_parents.clear();
    for (const auto& content : trigger_tracker->objects()) {
        if (content) old_parents.emplace_back(content, content->parent());
    }
    // Moving starts only once the walk over the tracker's objects is done.
    for (const auto& [content, parent] : old_parents) content->set_parent(trigger_tracker->object());
    status = Status::REPARENTED_IN;
}

void Container_Reparenter::reparent_back() {
    if (status != Status::REPARENTED_IN) return;
    for (const auto& [content, parent] : old_parents) {
        // Contents that vanished in the meantime are skipped.
        if (content) content->set_parent(parent);
    }
    status = Status::CLEAN;
}

}  // namespace game
