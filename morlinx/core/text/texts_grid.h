#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morlinx/core/files/sys.h"

namespace zun {

/// A table loaded from comma-separated values.
class TextsGrid {
public:
    /// Indexed by column and then by row. A cell that no line filled holds nothing.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    int cols = -1;      ///< The fields of the widest line; -1 until loaded.
    int rows = -1;      ///< The lines; -1 until loaded.
    bool used = false;  ///< For the holder to set once it has read the table; each load clears it.

    bool isReady() const { return !used && !data.empty() && cols > 0 && rows > 0; }

    /// The empty text before a load, and std::out_of_range outside the grid after one.
    std::optional<std::string> Item(int r, int c) const;

    /// Routines for the holder to run; the grid must outlive them.
    engine::Routine LoadFromUrl(std::string url);
    engine::Routine LoadFromLocalUrl(std::string url);

    /// A failed or empty response changes nothing.
    void loaded(const engine::WebResponse* response);

    /// Lines end at line feeds only, even inside quotes. The grid has a spare column and a spare row.
    static Grid SplitCsvGrid(std::string_view csvText);
    /// Quoted fields lose their outer quotes, and doubled quotes stay doubled. A trailing comma adds no field, but a
    /// trailing carriage return adds an empty one.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

private:
    ResponseWWW begin_load();

    Grid data;
};

}  // namespace zun
