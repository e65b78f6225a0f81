#pragma once

namespace game {

enum class GameState {
    ENTRY,  ///< Boot. As the state to resume into, it means no change.
    PREGAME,
    ENV_SELECTION,
    LVL_SELECTION,
    TRANSFORMATION,  ///< The toy is being recognised at the start of a level.
    IN_GAME,
    PAUSE,
    END_LEVEL,  ///< The level was won.
    GAME_OVER,  ///< The level was lost.
    AR,         ///< Colouring.
    COUNT,
};

enum class GameDifficulty { Easy, Hard };

}  // namespace game
