#pragma once

#include <optional>

#include "engine/render/image.h"

struct SDL_Window;

namespace engine {

/// Whether the window is on an X server, whose windows can be read back.
bool is_on_x_server(SDL_Window* window);

/// What the display shows of the window, read back from the display server after all that was sent to it: the pixels
/// that a person sees, rows from the bottom. Nothing where the window is not on an X server, or cannot be read.
std::optional<Image> read_from_display(SDL_Window* window);

}  // namespace engine
