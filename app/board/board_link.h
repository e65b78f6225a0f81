#pragma once

#include "app/options.h"

namespace app {

/// Gives the world its board, as `--board` and `--devices` say. Before the first scene is loaded.
/// When the board is a simulated one in this process, the world has a `sim::Tabletop` afterwards.
void attach_board(const Options& options);

}  // namespace app
