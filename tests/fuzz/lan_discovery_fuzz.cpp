// uses: morlinx_net
// A datagram is refused, or else its name and port are written back as they came.

#include <algorithm>
#include <cstdlib>

#include "morlinx/net/advertisement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t version_length = 14;
    if (const auto advertisement = zun::Advertisement::read({data, size})) {
        const auto written = advertisement->write();
        if (!std::equal(written.begin() + version_length, written.end(), data + version_length)) std::abort();
    }
    return 0;
}
