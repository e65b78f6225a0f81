#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Every text of the app by its key, in every language, and the language now in use.
///
/// A table is a YAML file of `_._0005: {en: Gateway, fr: ..., de: ..., es: ..., it: ...}` lines, each with all the
/// languages. An XML file is one that `nubo-text-key` keeps: its English drafts stand in for every language.
class TextTables {
public:
    static constexpr std::array<std::string_view, 5> languages{"en", "fr", "de", "es", "it"};

    /// Reads every table in the folder. A missing language or a key given twice throws a `ContentError`.
    explicit TextTables(const std::string& folder);

    /// The supported language of exactly this code.
    static std::optional<std::string_view> culture(std::string_view code);
    /// The language of the user's locale, when it is supported.
    static std::optional<std::string_view> device_culture();

    std::string_view language() const { return languages[language_]; }
    /// Ignores a code that is not supported.
    void change_language(std::string_view code);
    /// In the current language; null for an unknown key.
    const std::string* find(std::string_view key) const;

private:
    using Translations = std::array<std::string, languages.size()>;

    void read_table(const std::string& path);
    void read_drafts(const std::string& path);

    std::map<std::string, Translations, std::less<>> texts_;
    std::size_t language_ = 0;
};

/// In capitals, for the Latin letters of the supported languages.
std::string to_upper(std::string_view text);

/// `text` with `filling` in place of every "#".
std::string fill_placeholder(std::string_view text, std::string_view filling);

}  // namespace game
