#pragma once

#include <functional>

#include "engine/scene/routine.h"

namespace engine {

/// Does work that is too long for a frame, such as reading a large file, on a thread of its own. It must leave the
/// scene alone. It may use the awaiting routine's locals: stopping that routine waits for the work to end.
Routine in_background(std::function<void()> work);

}  // namespace engine
