#pragma once

namespace game {

/// How far the player is in the tutorial. Save games hold the number; the order of the phases is in the content.
enum class TutorialPhase {
    LEVEL_0,  ///< A new player, who gets the tutorial level.
    LEVEL_1,
    LEVEL_2,
    LEVEL_3,
    LEVEL_4,
    LEVEL_5,
    LEVEL_6,
    LEVEL_11,
    LEVEL_16,
    LEVEL_21,
    MAIN_MENU,  ///< The tutorial level is won, and its result leads only to the menu.
    PAUSE,
    HINT,
    AR,
    SHOWAROBJECT,
    COMPLETED,
};

}  // namespace game
