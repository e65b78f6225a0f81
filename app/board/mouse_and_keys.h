#pragma once

#include "app/options.h"

namespace app {

/// Lets the mouse and the keyboard move the toy, if the board is simulated in this process. A person also gets the
/// panel, and finds the catapult already standing on the board. After `attach_board`.
void attach_mouse_and_keys(const Options& options);

}  // namespace app
