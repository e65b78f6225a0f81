/*
 * Offers the pinned point to data in centimetres; pin() writes it again in three update phases.
 */
#include "game/mechanics/helpers/force_world_position.h"

#include "engine/scene/describe.h"

namespace game {

void Force_World_Position::describe(engine::Describe<Force_World_Position>& type) {
    type.field("position", &Force_World_Position::position).in("cm");
}
ENGINE_TYPE(Force_World_Position);

}  // namespace game
