/*
 * Converts between integers and big-endian bytes, checking all four positions before touching any,
 * and rounds integers up to powers of two.
 */
#include "morlinx/core/bytes/bytes.h"

#include "morlinx/core/containers/checked_index.h"

namespace zun::Bytes {

int PACK4(std::span<const std::uint8_t> x, int i) {
    check_range(i, 4, x.size());
    return PACK4(x[i], x[i + 1], x[i + 2], x[i + 3]);
}

void UNPACK4(int d, std::span<std::uint8_t> x, int i) {
    check_range(i, 4, x.size());
    for (int byte = 0; byte < 4; ++byte) x[i + byte] = static_cast<std::uint8_t>(d >> (24 - 8 * byte));
}

int NextPow2(int v) {
    std::uint32_t below = static_cast<std::uint32_t>(v) - 1;
    // Copies the top set bit into every lower one: 5 gives 4, then 7, and finally 8.
    for (const int shift : {1, 2, 4, 8, 16}) below |= below >> shift;
    return static_cast<int>(below + 1);
}

}  // namespace zun::Bytes
