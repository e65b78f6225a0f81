#pragma once

#include "engine/base/value.h"
#include "engine/render/models/surface.h"

namespace engine::models {

/// `original` multiplied as the part's `repeat`, `ring`, `mirror`, `places` and `scatter` say.
Surface with_copies(Surface original, const Value& part, const Surface& ground);

/// Three Euler angles, or one about y; none is no turn.
Quat turn_of(const Value& data);
/// 0, 1 or 2 for x, y or z.
int axis_of(const Value& data);

}  // namespace engine::models
