#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"

namespace app {

/// A level as `--level` names it.
struct LevelChoice {
    int environment = 0;
    int level = -1;  ///< From 0; -1 is the tutorial.
    bool arcade = false;

    /// "entrance/3", "arcade/env1/2" or "tutorial"; nothing for a level that does not exist.
    static std::optional<LevelChoice> parse(std::string_view name);
};

/// Takes the booted app straight into one level: it links the first board, logs in a guest who has got that far, and
/// starts the level as the menu would. From there on the game is the ordinary one, saving included.
class LevelTrial : public engine::Component {
public:
    /// After the boot scene has loaded, and before its first frame.
    static void begin(LevelChoice choice, bool hard);

private:
    engine::Routine run(LevelChoice choice, bool hard);
    engine::Routine link_board();
    engine::Routine log_in_guest();
};

}  // namespace app
