#pragma once

#include <string>
#include <string_view>

namespace vexo {

/// The dates that the hub writes: save times, gallery names, queue files and play sessions.
struct Dates {
    static constexpr std::string_view date_format_string = "yyyy-MM-dd_HH-mm-ss-ff";

    /// UTC, as "2024-03-05_14-07-09-42". Such texts sort by time.
    static std::string get_now_date();
};

}  // namespace vexo
