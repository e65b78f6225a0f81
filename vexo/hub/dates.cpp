/*
 * Formats the current UTC time, cut to hundredths of a second.
 */
#include "vexo/hub/dates.h"

#include <fmt/chrono.h>

#include "engine/base/clock.h"

namespace vexo {

std::string Dates::get_now_date() {
    const std::int64_t hundredths = engine::Clock::utc_microseconds() / 10'000;
    // 170964762942 hundredths split into second 1709647629 and 42.
    return fmt::format("{:%Y-%m-%d_%H-%M-%S}-{:02}", fmt::gmtime(std::time_t{hundredths / 100}), hundredths % 100);
}

}  // namespace vexo
