#pragma once

#include <vector>

#include "engine/render/models/surface.h"

namespace engine::models {

/// The outline blown up like a balloon until it is `depth` thick: a circle gives an ellipsoid, and narrow parts stay
/// slim. It faces -z. The outline may run either way round, and must not cross itself.
Surface pillow(std::vector<Vec2> outline, float depth);

}  // namespace engine::models
