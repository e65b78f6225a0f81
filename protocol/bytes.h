#pragma once

#include <array>

#include "engine/base/bytes.h"

namespace DalvaneAPI {

using engine::Bytes;
using engine::ByteView;  ///< Handed to a subscriber, it is good for that call only.

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Matrix3 = std::array<Float3, 3>;  ///< Row by row.

}  // namespace DalvaneAPI
