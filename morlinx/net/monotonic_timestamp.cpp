#include "morlinx/net/monotonic_timestamp.h"

#include <ctime>

#include "engine/base/clock.h"

namespace zun {

MonotonicTimestamp MonotonicTimestamp::Now() {
    using namespace std::chrono;
    const microseconds utc(engine::Clock::utc_microseconds());
    const std::time_t whole_seconds = floor<seconds>(utc).count();
    std::tm local{};
    localtime_r(&whole_seconds, &local);
    return {local_time<Ticks>(utc + seconds(local.tm_gmtoff))};
}

}  // namespace zun
