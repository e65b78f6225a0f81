#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/controls/button.h"

/// What several popups do to their parts.
namespace vexo {

/// Replaces whatever a click did before, but for the button's sound.
void set_click_action(engine::ui::Button& button, engine::Subscriber& owner, std::function<void()> action);

/// Shows the button's child "Active" or else its child "Inactive". A missing one is skipped.
void EnableButton(const engine::Object& buttonTransform, bool enabled);

/// Destroys the entries of a list. They are hidden at once, so that their successors are laid out without them.
void clear_list(const engine::Object& list);

/// Clockwise.
void turn_spinner(engine::Object& spinner, float degrees);

/// The translation of a keyed text, with `value` in place of every "#".
std::string translate_with(const std::string& keyed_text, std::string_view value);

/// What greets a board or a child by name.
std::string connected_text(std::string_view name);

}  // namespace vexo
