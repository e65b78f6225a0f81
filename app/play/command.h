#pragma once

#include <string_view>
#include <vector>

#include "app/play/script.h"

namespace app {

class Player;

/// What a script line can do. It acts as a player would, and may read the app's state but never write it.
struct Command {
    /// The name and its arguments, such as "shoot AIM POWER [X Z]" or "boards NAME...". A line is checked against it.
    std::string_view usage;
    /// Throws to fail the line.
    void (*run)(Player&, const Line&);
    /// It sets up the world outside the app, which a restart does not undo: it is run again then, without frames.
    bool outlasts_restart = false;

    std::string_view name() const { return usage.substr(0, usage.find(' ')); }
    bool accepts(std::size_t argument_count) const;
};

/// Each file of commands defines one of these at namespace scope.
struct Commands {
    Commands(std::initializer_list<Command> commands);

    static const std::vector<Command>& all();
    /// Null when there is none.
    static const Command* find(std::string_view name);
};

}  // namespace app
