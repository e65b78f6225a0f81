#pragma once

#include "engine/scene/layers.h"

namespace engine {

/// What a camera sees and a light reaches unless it is told otherwise. Layers 16 to 31 are private: for rigs that
/// bring a camera and lights of their own.
inline constexpr LayerMask shared_layers{0xffff};

}  // namespace engine
