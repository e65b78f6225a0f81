/*
 * Registers the fade and touchability that data can set on a group.
 */
#include "engine/ui/group.h"

#include "engine/scene/describe.h"

namespace engine::ui {

void Group::describe(Describe<Group>& type) {
    type.field("alpha", &Group::alpha);
    type.field("touchable", &Group::touchable);
}
ENGINE_TYPE(Group);

}  // namespace engine::ui
