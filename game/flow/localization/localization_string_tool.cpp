/*
 * Edits the resource file as a list of text lines, not as an XML tree, so the header and whatever
 * stands between entries go back as they were read. CheckKey and ClearAllKey begin with
 * StartToModify, which fills lines_, look through entries(), and send changes out through
 * CloseStream, which writes the whole list. An Entry holds line indexes into lines_, so removing a
 * line makes the later ones stale. Values are compared in their escaped form.
 */
#include "game/flow/localization/localization_string_tool.h"

#include <fmt/core.h>

#include <cstdlib>
#include <ranges>
#include <sstream>
#include <stdexcept>

#include "engine/base/files.h"

namespace game {
namespace {

constexpr std::string_view closing_tag = "</root>";

/// On one line, with the characters that XML reserves escaped.
std::string as_written(std::string_view text) {
    std::string result;
    for (const char letter : text) {
        switch (letter) {
        case '\r':
        // Line breaks are dropped because entries() joins the lines of a value without one, and
        // the two forms must match.
        case '\n': break;
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += letter;
        }
    }
    return result;
}

// Without the opening mark the result is empty; without the closing one it runs to the end of the
// text.
std::string between(std::string_view text, std::string_view opening, std::string_view closing) {
    const std::size_t start = text.find(opening);
    if (start == text.npos) return {};
    text.remove_prefix(start + opening.size());
    return std::string(text.substr(0, text.find(closing)));
}

std::vector<std::string> new_header() {
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="utf-8"?>)", "<root>",
                                   "\t<!-- English drafts. The header above the first entry has a fixed length. -->"};
    // Blank lines fill up the header, so that the first entry lands on index header_lines, where
    // entries() starts.
    lines.resize(LocalizationStringTool::header_lines);
    return lines;
}

}  // namespace

std::string LocalizationStringTool::CheckKey(std::string_view value, bool withPrefix, std::string_view prefix) {
    StartToModify();
    const std::string stem = fmt::format("{}{}", withPrefix ? prefix : "", KEYS_DELIMITER);
    std::string wanted = as_written(value);
    // entries() takes the tabs out of what it reads, so the wanted value must lose them before the
    // comparison.
    std::erase(wanted, '\t');

    long last_number = 0;
    for (const Entry& entry : entries()) {
        if (entry.key.find(KEYS_DELIMITER) == std::string::npos) continue;
        // A match under another prefix counts too, and then nothing is written.
        if (entry.value == wanted) return entry.key;
        // The last entry with this stem in file order sets the number: after "_._0041" the new key
        // is "_._0042", and with no such entry it is "_._0001".
        if (entry.key.starts_with(stem)) last_number = std::strtol(entry.key.c_str() + stem.size(), nullptr, 10);
    }
    const std::string key = fmt::format("{}{:04}", stem, last_number + 1);
    AddValue(key, value);
    CloseStream();
    return key;
}

void LocalizationStringTool::ClearAllKey(char prefix) {
    StartToModify();
    // Going backwards keeps the line indexes of the entries still to be visited valid.
    for (const Entry& entry : entries() | std::views::reverse) {
        if (!entry.key.starts_with(prefix)) continue;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(entry.first_line),
                     lines_.begin() + static_cast<std::ptrdiff_t>(entry.last_line) + 1);
    }
    CloseStream();
}

void LocalizationStringTool::StartToModify() {
    if (!engine::file_exists(path_)) {
        lines_ = new_header();
        return;
    }
    lines_.clear();
    // An unreadable file becomes an empty text, which fails the check below instead of being
    // overwritten.
    std::istringstream text(engine::read_text(path_).value_or(""));
    for (std::string line; std::getline(text, line);) lines_.push_back(line);
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    if (lines_.size() <= header_lines || !lines_.back().starts_with(closing_tag)) {
        throw std::runtime_error(
            fmt::format("{} must have a header of {} lines and end with {}", path_, header_lines, closing_tag));
    }
    lines_.pop_back();
}

void LocalizationStringTool::AddValue(std::string_view key, std::string_view value) {
    lines_.push_back(fmt::format("\t<data name=\"{}\" xml:space=\"preserve\">", as_written(key)));
    lines_.push_back(fmt::format("\t\t<value>{}</value>", as_written(value)));
    lines_.push_back("\t</data>");
}

void LocalizationStringTool::CloseStream() {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    if (!engine::write_file(path_, fmt::format("{}{}\n", text, closing_tag))) {
        throw std::runtime_error(fmt::format("{} cannot be written", path_));
    }
}

std::vector<LocalizationStringTool::Entry> LocalizationStringTool::entries() const {
    std::vector<Entry> found;
    for (std::size_t line = header_lines; line < lines_.size(); ++line) {
        if (lines_[line].find("<data ") == std::string::npos) continue;
        const std::size_t first = line;
        // An entry may spread over several lines. They are joined up to its end mark, and `line`
        // moves along with them.
        std::string text = lines_[line];
        while (text.find("</data>") == std::string::npos && line + 1 < lines_.size()) text += lines_[++line];
        std::erase_if(text, [](char letter) { return letter == '\t' || letter == '\r'; });
        found.push_back({between(text, "name=\"", "\""), between(text, "<value>", "</value>"), first, line});
    }
    return found;
}

}  // namespace game
