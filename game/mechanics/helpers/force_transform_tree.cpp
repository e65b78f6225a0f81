/*
 * Records the local pose on enabling and writes it back in each physics step, which undoes local
 * changes made in between. Enabling it again records the pose of that moment instead.
 */
#include "game/mechanics/helpers/force_transform_tree.h"

#include "engine/scene/describe.h"

namespace game {

ENGINE_TYPE(Force_Transform_Tree);

void Force_Transform_Tree::on_enable() {
    original_local_position = object().local_position();
    original_local_rotation = object().local_rotation();
    original_local_scale = object().local_scale();
}

void Force_Transform_Tree::fixed_update() {
    object().set_local_position(original_local_position);
    object().set_local_rotation(original_local_rotation);
    object().set_local_scale(original_local_scale);
}

}  // namespace game
