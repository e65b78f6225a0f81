/*
 * Accepts an object on the first match among block kinds, then rock and cage components, then the
 * explicit list.
 */
#include "game/mechanics/helpers/object_filter.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "game/mechanics/pieces/cage.h"
#include "game/mechanics/pieces/structural_element.h"
#include "game/mechanics/projectiles/ball_rock.h"

namespace game {

void Object_Filter::describe(engine::Describe<Object_Filter>& type) {
    type.field("ball_rock", &Object_Filter::ball_rock);
    type.field("cage", &Object_Filter::cage);
    type.field("objects", &Object_Filter::objects);
    type.field("fragile", &Object_Filter::fragile);
    type.field("light", &Object_Filter::light);
    type.field("heavy", &Object_Filter::heavy);
}

bool Object_Filter::filter(const engine::Object& go) const {
    using Kind = Structural_Element::Type;
    // The search goes up through the parents, so a part answers for its whole block. A block of an
    // unwanted kind is not refused here: with light set, a heavy block can still be accepted below
    // through objects.
    if (const auto block = go.get_in_parents<Structural_Element>()) {
        const Kind kind = block->type;
        if ((fragile && kind == Kind::FRAGILE) || (light && kind == Kind::LIGHT) || (heavy && kind == Kind::HEAVY)) {
            return true;
        }
    }
    if ((ball_rock && go.get<Ball_Rock>()) || (cage && go.get<Cage>())) return true;
    // This compares identity, so a child of a listed object does not match.
    return std::ranges::any_of(objects, [&](const auto& listed) { return listed == &go; });
}

}  // namespace game
