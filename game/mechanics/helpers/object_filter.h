#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

/// Which objects a gadget reacts to. It accepts nothing until something is set.
///
///     filter: {ball_rock: true, heavy: true, objects: [Key]}
struct Object_Filter {
    bool ball_rock = false, cage = false;  ///< The very object that carries the component.
    std::vector<engine::Ref<engine::Object>> objects;
    bool fragile = false, light = false, heavy = false;  ///< A block of that kind, or any part of one.

    static void describe(engine::Describe<Object_Filter>& type);

    bool filter(const engine::Object& go) const;
};

}  // namespace game
