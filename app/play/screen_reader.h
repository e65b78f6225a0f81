#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

/// The screen as a player sees it.
namespace app {

struct ReadText {
    std::string text;
    engine::Vec2 middle;  ///< Pixels from the bottom left.
    bool overflows = false;
};

/// The texts that are neither hidden nor covered, from back to front.
std::vector<ReadText> readable_texts();

/// Where a touch reaches the control or text that shows this label. None when there is none, or it is covered.
std::optional<engine::Vec2> find_label(std::string_view label);
/// The same for an object, by its name or the end of its path.
std::optional<engine::Vec2> find_named(std::string_view name);

/// What the tables have for this English text, in the language now in use.
std::vector<std::string> translations_of(std::string_view english);

}  // namespace app
