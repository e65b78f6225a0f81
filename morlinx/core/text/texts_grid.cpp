#include "morlinx/core/text/texts_grid.h"

#include <algorithm>
#include <ranges>

#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/text/string_extensions.h"

namespace zun {
namespace {

/// Where the quoted field at the front of `text` closes, or 0 when there is none. It holds at least one character, and
/// when no lone quote ends it, its last doubled one does.
std::size_t closing_quote(std::string_view text) {
    if (!text.starts_with('"')) return 0;
    std::size_t closing = 0;
    for (std::size_t quote = text.find('"', 1); quote != text.npos; quote = text.find('"', quote + 2)) {
        if (quote > 1) closing = quote;
        if (!text.substr(quote + 1).starts_with('"')) break;
    }
    return closing;
}

}  // namespace

std::optional<std::string> TextsGrid::Item(int r, int c) const {
    if (data.empty()) return "";
    const auto& column = data[checked_index(c, data.size())];
    return column[checked_index(r, column.size())];
}

ResponseWWW TextsGrid::begin_load() {
    used = false;
    return [this](const engine::WebResponse* response) { loaded(response); };
}

engine::Routine TextsGrid::LoadFromUrl(std::string url) { return sys::LoadFromWWW(std::move(url), begin_load(), true); }

engine::Routine TextsGrid::LoadFromLocalUrl(std::string url) { return sys::LoadFromURL(std::move(url), begin_load()); }

void TextsGrid::loaded(const engine::WebResponse* response) {
    if (!response || response->body.empty()) return;
    data = SplitCsvGrid(response->body);
    cols = static_cast<int>(data.size()) - 1;
    rows = static_cast<int>(data.front().size()) - 1;
}

TextsGrid::Grid TextsGrid::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> lines;
    for (const auto line : csvText | std::views::split('\n')) lines.push_back(SplitCsvLine({line.begin(), line.end()}));
    if (lines.empty()) lines.emplace_back();

    std::size_t width = 0;
    for (const auto& fields : lines) width = std::max(width, fields.size());
    Grid grid(width + 1, Grid::value_type(lines.size() + 1));
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < lines[y].size(); ++x)
            grid[x][y] = StringExtensions::replaced(lines[y][x], "\"\"", "\"");
    }
    return grid;
}

std::vector<std::string> TextsGrid::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    while (!line.empty()) {
        const std::size_t closing = closing_quote(line);
        const std::string_view field =
            closing ? line.substr(1, closing - 1) : line.substr(0, line.find_first_of(",\r\n"));
        fields.emplace_back(field);
        line.remove_prefix(closing ? closing + 1 : field.size());
        if (field.empty() || line.starts_with(',')) line.remove_prefix(1);
    }
    return fields;
}

}  // namespace zun
