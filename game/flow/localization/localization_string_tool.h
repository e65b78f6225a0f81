#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Gives keys to new English texts in an XML resource file, for `nubo-text-key`. A file that cannot be read, written
/// or understood throws `std::runtime_error`.
class LocalizationStringTool {
public:
    static constexpr std::string_view KEYS_DELIMITER = "_._";
    /// The file begins with this many lines that are never looked at or changed.
    static constexpr std::size_t header_lines = 117;

    /// A file that does not exist is made by the first change.
    explicit LocalizationStringTool(std::string path) : path_(std::move(path)) {}

    /// The key of `value`, which is added under its prefix's next number unless the file has it already.
    std::string CheckKey(std::string_view value, bool withPrefix, std::string_view prefix);
    /// Drops every entry whose key begins with this character.
    void ClearAllKey(char prefix);

    /// Reads the file and takes off its closing tag.
    void StartToModify();
    void AddValue(std::string_view key, std::string_view value);
    /// Closes the root again and writes the file.
    void CloseStream();

private:
    struct Entry {
        std::string key, value;  ///< As written, with their escapes.
        std::size_t first_line, last_line;
    };

    std::vector<Entry> entries() const;

    std::string path_;
    std::vector<std::string> lines_;
};

}  // namespace game
