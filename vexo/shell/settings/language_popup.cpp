/*
 * Builds one button for each language and keeps the chosen one highlighted. A click updates the
 * selection and tells `PlayerSettings` through `on_change_language`. Closing the popup calls
 * `set_language` with the current selection, even if nothing was clicked.
 */
#include "vexo/shell/settings/language_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/player_settings.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

void LanguagePopup::on_enable() {
    SettingsPage::on_enable();
    langSelected = PlayerSettings::instance()->get_language();
    // Must come before the loop, which builds its entries from `langItems`.
    PlayerSettings::instance()->init_list(langItems);
    clear_list(*flagContainer);
    flagButtons.clear();
    for (const LangItem& item : langItems) {
        const auto entry = engine::instantiate(flagButtonPrefab, {.parent = flagContainer})->get<FlagButtonPrefab>();
        entry->label->set_text(item.label);
        entry->flag->sprite = item.flag;
        entry->button->on_click.add(*this, [this, item] { ChooseLanguage(item); });
        // Compares codes, so `langSelected` has to be read before the entries are made.
        entry->highlight->set_active(item.code == langSelected);
        flagButtons.push_back(entry);
    }
}

void LanguagePopup::ChooseLanguage(const LangItem& li) {
    langSelected = li.code;
    langItem = li;
    // The entries carry no code and are matched by their label, which relies on each language
    // having a different one.
    for (const auto& entry : flagButtons) entry->highlight->set_active(entry->label->text() == li.label);
    PlayerSettings::instance()->on_change_language(li);
}

void LanguagePopup::on_disable() {
    BasePopup::on_disable();
    // Disabling can also be part of a teardown, so the settings are checked before use. Without
    // them the choice is not passed on.
    if (const auto settings = PlayerSettings::instance()) settings->set_language(langSelected);
}

void FlagButtonPrefab::describe(engine::Describe<FlagButtonPrefab>& type) {
    type.field("label", &FlagButtonPrefab::label);
    type.field("flag", &FlagButtonPrefab::flag);
    type.field("button", &FlagButtonPrefab::button);
    type.field("highlight", &FlagButtonPrefab::highlight);
}
ENGINE_TYPE(FlagButtonPrefab);

void LanguagePopup::describe(engine::Describe<LanguagePopup>& type) {
    // Names `BasePopup` and not `SettingsPage`, which has no description of its own.
    type.extends<BasePopup>();
    type.field("flagContainer", &LanguagePopup::flagContainer);
    type.field("flagButtonPrefab", &LanguagePopup::flagButtonPrefab);
    type.property("langSelected", &LanguagePopup::langSelected);
}
ENGINE_TYPE(LanguagePopup);

}  // namespace vexo
