/*
 * Keeps the chosen language and turns keys into translated text. The start, and a pick from the
 * dropdown, lead to setLanguage, which settles on a code, switches the text tables, selects the
 * matching store and informs the player settings. The tables are static and serve lookups without
 * a component, whereas the store functions that go through Instance need one to have been created.
 */
#include "game/flow/localization/localization.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vexo/hub/player_settings.h"

namespace game {

std::shared_ptr<engine::Sprite> Store::flag() const {
    return engine::Sprite::from_data(fmt::format("art/flags/{}.svg", codeFlag));
}

void Store::describe(engine::Describe<Store>& type) {
    type.field("name", &Store::name);
    type.field("codeStore", &Store::codeStore);
    type.field("codeLang", &Store::codeLang);
    type.field("codeFlag", &Store::codeFlag);
}

void Localization::describe(engine::Describe<Localization>& type) {
    type.field("stores", &Localization::stores);
    type.property("language", &Localization::getLanguage);
    type.property("store", &Localization::store);
    type.method("InitDropdown", &Localization::InitDropdown);
    type.method("SetGfxStore", &Localization::SetGfxStore);
    type.method("ShowDropdown", &Localization::ShowDropdown);
    type.method("OnChangeLanguage",
                [](Localization& self, engine::ui::Dropdown& dropdown) { self.OnChangeLanguage(dropdown); });
    // The tables are static and outlive a world, so the language of the previous one would
    // otherwise remain.
    type.on_new_world([] { language_manager().change_language(DEFAULT_LANGUAGE); });
}
ENGINE_TYPE(Localization);
ENGINE_TYPE(Translator);

TextTables& Localization::language_manager() {
    static TextTables tables(engine::content_path("texts"));
    return tables;
}

void Localization::on_create() {
    // A duplicate leaves here, before it can replace Instance.
    if (Instance) return engine::destroy_now(object());
    Instance = this;
    engine::make_persistent(object());
    engine::ui::Text::set_translator(&getTranslationByKey);
}

void Localization::on_start() {
    vexo::PlayerSettings::instance()->init_list.add(*this, &Localization::InitList);
    vexo::PlayerSettings::instance()->on_change_language.add(
        *this, [this](const vexo::LangItem& item) { OnChangeLanguage(item); });
    // This value makes setLanguage ask for the device's culture.
    setLanguage(std::string(NO_SET_LANGUAGE));
}

void Localization::setLanguage(std::string lang) {
    engine::log_info("Language received {}", lang);
    auto culture = lang.empty() || lang == NO_SET_LANGUAGE ? TextTables::device_culture() : TextTables::culture(lang);
    // A regional code that is not found is retried by its first two letters, "pt-BR" as "pt". If
    // that fails too, DEFAULT_LANGUAGE is used.
    if (!culture) culture = TextTables::culture(lang.substr(0, 2));
    const std::string code(culture.value_or(DEFAULT_LANGUAGE));

    language_manager().change_language(code);
    engine::ui::Text::set_translator(&getTranslationByKey);
    // Being static, this can run before a component exists; the language then changes without a
    // store being selected.
    if (Instance) Instance->select_store_of(code);
    vexo::PlayerSettings::instance()->set_language(code);
    engine::log_info("Language set {}", code);
}

std::string Localization::getTranslation(std::string_view text, char) {
    if (!hasDelimiter(text)) return fmt::format("{}(#)", text);
    text.remove_prefix(1);
    // If | stands for the delimiter, "|play| now" looks up "play". Without a closing one, find
    // returns npos and the whole rest is the key.
    return getTranslationByKey(text.substr(0, text.find(DELIMITER)));
}

std::string Localization::getTranslationByKey(std::string_view key) {
    // Marked text goes through getTranslation, which strips the mark and calls back here. Each
    // round drops at least one character, so the two cannot call each other forever.
    if (hasDelimiter(key)) return getTranslation(key);
    // Keys shorter than two characters are not looked up. Like a missing key, they come back with
    // an asterisk: "play*".
    const std::string* text = key.size() > 1 ? language_manager().find(key) : nullptr;
    return text ? *text : fmt::format("{}*", key);
}

void Localization::SetText(engine::Ref<engine::ui::Text> label, std::string_view text, bool upperCase) {
    if (!label) return;
    const std::string translation = getTranslation(text);
    // Upper case is applied to the translation, since the key has to be looked up as written.
    label->set_text(upperCase ? to_upper(translation) : translation);
    label->best_fit = true;
    label->min_size = 10;
}

const std::string& Localization::codeLang(std::string_view name) {
    const auto found = std::ranges::find(Instance->stores, name, &Store::name);
    return (found == Instance->stores.end() ? GetStore(0) : *found).codeLang;
}

void Localization::set_store(int index) {
    // A negative index leaves the selection as it was.
    if (index >= 0) Instance->storeSelected = index;
}

void Localization::select_store_of(std::string_view code) {
    // The first store with the code wins when several share a language, and without a match the
    // selection stays.
    const auto found = std::ranges::find(stores, code, &Store::codeLang);
    if (found != stores.end()) storeSelected = static_cast<int>(found - stores.begin());
}

void Localization::pick(int index) {
    setLanguage(stores.at(index).codeLang);
    // Must follow setLanguage, which selects the first store of that language. If stores 1 and 3
    // both use "en", picking 3 would otherwise end at 1. An index out of range throws in at()
    // before anything changes.
    storeSelected = index;
    engine::Preferences::set_int("langSelected", storeSelected);
}

void Localization::InitList(std::vector<vexo::LangItem>& items) {
    items.clear();
    for (const Store& entry : stores)
        items.push_back({entry.name, entry.codeLang, entry.flag(), static_cast<int>(items.size())});
    select_store_of(vexo::PlayerSettings::instance()->get_language());
}

void Localization::InitDropdown(engine::ui::Dropdown& dropdown) {
    dropdown.options.clear();
    // Options keep the order of the stores, so the dropdown's value is a store index that
    // OnChangeLanguage can hand to pick.
    for (const Store& entry : stores) dropdown.options.push_back({entry.name, entry.flag()});
    select_store_of(vexo::PlayerSettings::instance()->get_language());
    dropdown.set_value(storeSelected);
    start_routine(SetGfxStore(dropdown));
}

void Localization::OnChangeLanguage(engine::ui::Dropdown& dropdown) {
    pick(dropdown.value());
    start_routine(SetGfxStore(dropdown));
}

engine::Routine Localization::SetGfxStore(engine::Ref<engine::ui::Dropdown> dropdown) {
    co_await engine::end_of_frame();
    // The dropdown may have been destroyed during the wait. The selection is also read after it,
    // so the latest choice is shown.
    if (!dropdown) co_return;
    if (dropdown->caption) dropdown->caption->set_text(GetStore(storeSelected).name);
    if (dropdown->caption_image) dropdown->caption_image->sprite = GetStore(storeSelected).flag();
}

std::string StringExtensions::Localize(std::string_view key) {
    // Takes the key as it is, without stripping delimiters, and a missing one gives empty text
    // instead of a marked key.
    const std::string* text = Localization::language_manager().find(key);
    return text ? *text : "";
}

}  // namespace game
