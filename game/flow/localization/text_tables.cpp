/*
 * Loads the texts into one map at construction and then answers lookups from it. A key leads to an
 * array with one text per language, in the order of `languages`, so language_ is both the language
 * in use and the column that find() reads. Changing the language therefore reads no file. Tables
 * and drafts share the map, so a key may occur only once in the whole folder.
 */
#include "game/flow/localization/text_tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/base/device_info.h"
#include "engine/base/files.h"
#include "engine/base/yaml.h"

namespace game {

TextTables::TextTables(const std::string& folder) {
    for (const std::string& name : engine::list_files(folder)) {
        if (name.ends_with(".yaml")) read_table(folder + "/" + name);
        if (name.ends_with(".xml")) read_drafts(folder + "/" + name);
    }
}

void TextTables::read_table(const std::string& path) {
    const engine::Value table = engine::read_yaml(path);
    for (const auto& [key, row] : table.entries()) {
        Translations translations;
        for (std::size_t i = 0; i < languages.size(); ++i) translations[i] = row.at(languages[i]).as_text();
        // An unquoted comma splits a text: `en: Hello, you` gives the entries "en" and "you", so
        // the row has six entries instead of five.
        if (row.size() != languages.size()) row.fail("a text with a comma must be in quotes");
        if (!texts_.emplace(key, std::move(translations)).second) row.fail(fmt::format("{} is already taken", key));
    }
}

void TextTables::read_drafts(const std::string& path) {
    const auto fail = [&](std::string_view why) { throw engine::ContentError({&path, 1}, why); };
    pugi::xml_document document;
    if (const auto result = document.load_file(path.c_str()); !result) fail(result.description());
    for (const pugi::xml_node entry : document.child("root").children("data")) {
        const std::string key = entry.attribute("name").value();
        Translations translations;
        translations.fill(entry.child_value("value"));
        if (!texts_.emplace(key, std::move(translations)).second) fail(fmt::format("{} is already taken", key));
    }
}

// The result points into the static list, not into `code`, so it outlives the argument.
std::optional<std::string_view> TextTables::culture(std::string_view code) {
    const auto found = std::ranges::find(languages, code);
    return found == languages.end() ? std::nullopt : std::optional(*found);
}

std::optional<std::string_view> TextTables::device_culture() { return culture(engine::device_locale().language); }

void TextTables::change_language(std::string_view code) {
    const auto found = std::ranges::find(languages, code);
    if (found != languages.end()) language_ = static_cast<std::size_t>(found - languages.begin());
}

// The pointer leads into texts_ and keeps showing the old language after change_language.
const std::string* TextTables::find(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second[language_];
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    unsigned char before = 0;
    for (char& letter : result) {
        const auto byte = static_cast<unsigned char>(letter);
        // In UTF-8, "à" to "þ" are C3 A0 to C3 BE (but for the division sign), and "œ" is C5 93.
        const bool accented = before == 0xC3 && byte >= 0xA0 && byte <= 0xBE && byte != 0xB7;
        // Capitals lie 0x20 lower: "é" is C3 A9 and "É" is C3 89. The length in bytes stays the
        // same.
        if (accented || (byte >= 'a' && byte <= 'z')) letter = static_cast<char>(byte - 0x20);
        if (before == 0xC5 && byte == 0x93) --letter;
        before = byte;
    }
    return result;
}

std::string fill_placeholder(std::string_view text, std::string_view filling) {
    std::string result;
    // Only `text` is searched, so a "#" inside `filling` stays. "LEVEL #" with "12" gives "LEVEL
    // 12".
    for (const char& letter : text) result += letter == '#' ? filling : std::string_view(&letter, 1);
    return result;
}

}  // namespace game
