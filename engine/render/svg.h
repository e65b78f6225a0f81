#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

/// What can be learnt of an SVG without drawing it.
namespace engine {

/// The numbers in an attribute of its root element.
std::vector<float> svg_numbers(ByteView svg, std::string_view attribute);
/// None when `bytes` is no SVG.
std::optional<Vec2> svg_size(ByteView bytes);

}  // namespace engine
