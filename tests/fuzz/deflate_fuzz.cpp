// uses: morlinx_core

#include <cstdlib>

#include "morlinx/core/bytes/utility_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zun::UtilityFunctions;
    try {
        const auto inflated = Decompress({data, size});
        // Different streams can inflate to the same bytes, so the contents are compared and not
        // the compressed data.
        if (Decompress(Compress(inflated)) != inflated) std::abort();
    } catch (const zun::InvalidData&) {
    }
    return 0;
}
