#pragma once

#include "engine/base/value.h"
#include "engine/render/mesh.h"

namespace engine::models {

/// Builds a model (see docs/models.md): its name, a map with `parts`, or a single part. Throws a `ContentError`.
Mesh read_model(const Value& data);

}  // namespace engine::models
