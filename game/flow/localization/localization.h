#pragma once

// Holds Localization and Translator.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/localization/text_tables.h"
#include "vexo/hub/language.h"

namespace engine::ui {
class Dropdown;
class Text;
}  // namespace engine::ui

namespace game {

/// A language that can be picked.
struct Store {
    std::string name;
    std::string codeStore, codeLang;
    std::string codeFlag;  ///< Names a picture in art/flags.

    std::shared_ptr<engine::Sprite> flag() const;
    static void describe(engine::Describe<Store>& type);
};

/// Chooses the language and resolves keyed texts. The first one survives scene loads; later ones destroy themselves.
///
/// A keyed text is "$", a key, "$" and a note for the reader, which is never shown: "$_._0134$LEVEL # COMPLETED! ".
/// What cannot be resolved is marked for all to see: an unknown key with "*", a text without a key with "(#)".
class Localization : public engine::Component {
public:
    static constexpr std::string_view NO_SET_LANGUAGE = "NONE", DEFAULT_LANGUAGE = "en";
    static constexpr char DELIMITER = '$';

    static inline engine::Ref<Localization> Instance;

    std::vector<Store> stores;  ///< In the order of the menu.

    static void describe(engine::Describe<Localization>& type);

    /// An empty code or "NONE" is the device's language. An unknown one falls back to its first two letters, and then
    /// to English.
    static void setLanguage(std::string lang);
    static std::string getLanguage() { return std::string(language_manager().language()); }
    /// The delimiter is always "$".
    static std::string getTranslation(std::string_view text, char delimiter = DELIMITER);
    /// Takes a keyed text too.
    static std::string getTranslationByKey(std::string_view key);
    static bool hasDelimiter(std::string_view text) { return text.starts_with(DELIMITER); }
    static std::string Delimiter(int number) { return fmt::format("${:03}$", number); }
    static std::string Delimiter(std::string_view key) { return fmt::format("${}$", key); }
    /// Also makes the text shrink to fit.
    static void SetText(engine::Ref<engine::ui::Text> label, std::string_view text, bool upperCase);
    /// Read from content/texts on first use.
    static TextTables& language_manager();

    /// Of the chosen store.
    static const std::string& codeFlag() { return GetStore(store()).codeFlag; }
    static const std::string& codeLang() { return GetStore(store()).codeLang; }
    static const std::string& codeStore() { return GetStore(store()).codeStore; }
    /// Of the store of this name, or else of the first.
    static const std::string& codeLang(std::string_view name);
    static const Store& GetStore(int index) { return Instance->stores.at(index); }
    static int store() { return Instance->storeSelected; }
    /// A negative index is ignored.
    static void set_store(int index);

    // The choice as a list of flags.
    void InitList(std::vector<vexo::LangItem>& items);
    void OnChangeLanguage(const vexo::LangItem& item) { pick(item.index); }

    // The choice as a drop-down.
    void InitDropdown(engine::ui::Dropdown& dropdown);
    void OnChangeLanguage(engine::ui::Dropdown& dropdown);
    engine::Routine SetGfxStore(engine::Ref<engine::ui::Dropdown> dropdown);

    void OnChangeLanguage(const TextTables&) {}
    void ShowDropdown() {}

private:
    void on_create() override;
    void on_start() override;

    void pick(int index);
    void select_store_of(std::string_view code);

    int storeSelected = 0;
};

/// Lends the translations to the hub.
class Translator : public vexo::ITranslator {
public:
    std::string translate(const std::string& key) override { return Localization::getTranslationByKey(key); }
};

namespace StringExtensions {
/// The key's text, without markers: empty for an unknown key.
std::string Localize(std::string_view key);
}  // namespace StringExtensions

}  // namespace game
