#pragma once

#include <optional>

#include "engine/render/image.h"

struct SDL_Window;

namespace engine {

/// What the display shows of the window, read back from the display server after all that was sent to it: the pixels
/// that a person sees, rows from the bottom. Nothing where the window is not on an X server.
std::optional<Image> read_from_display(SDL_Window* window);

}  // namespace engine
