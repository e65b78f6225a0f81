#pragma once

#include "engine/base/value.h"

namespace engine {

/// Replaces each `<name>` in `data` that the map `parameters` has, as docs/content.md describes.
Value with_parameters(const Value& data, const Value& parameters);

}  // namespace engine
