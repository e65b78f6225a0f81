#pragma once

#include "engine/scene/template.h"

namespace game {

/// The `duration` of the effect's particle system; 0 when it is empty or its root has none.
float effect_duration(const engine::Template& effect);

/// Makes a copy of the effect that goes away after its duration. An empty template is passed over.
void play_once(const engine::Template& effect, engine::Vec3 position, engine::Quat rotation = {});

}  // namespace game
