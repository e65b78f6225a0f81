/*
 * Small helpers that work on the arguments they are given, except that translation goes through
 * `PlayerSettings`, whose instance must exist by then.
 */
#include "vexo/shell/popups/parts.h"

#include "engine/ui/typography/utf8.h"
#include "vexo/hub/player_settings.h"

namespace vexo {

void set_click_action(engine::ui::Button& button, engine::Subscriber& owner, std::function<void()> action) {
    // Removing comes first: done after the add, it would take off the new action too.
    button.on_click.remove(owner);
    button.on_click.add(owner, std::move(action));
}

void EnableButton(const engine::Object& buttonTransform, bool enabled) {
    if (const auto look = buttonTransform.find("Active")) look->set_active(enabled);
    if (const auto look = buttonTransform.find("Inactive")) look->set_active(!enabled);
}

void clear_list(const engine::Object& list) {
    for (const engine::Ref<engine::Object>& entry : list.children()) {
        entry->set_active(false);
        engine::destroy(entry);
    }
}

void turn_spinner(engine::Object& spinner, float degrees) {
    // Normalizing each time keeps rounding errors from building up over many small turns.
    spinner.set_local_rotation(engine::normalized(spinner.local_rotation() * engine::Quat::from_euler(0, 0, -degrees)));
}

std::string translate_with(const std::string& keyed_text, std::string_view value) {
    std::string text;
    // With the value "Bo#", a translation "Hi #!" becomes "Hi Bo#!": inserted text is not searched
    // again.
    for (const char character : PlayerSettings::instance()->translate(keyed_text)) {
        text += character == '#' ? value : std::string_view(&character, 1);
    }
    return text;
}

std::string connected_text(std::string_view name) { return translate_with("$C_._0015$", engine::ui::to_upper(name)); }

}  // namespace vexo
