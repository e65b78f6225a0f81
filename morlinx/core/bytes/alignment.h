#pragma once

namespace zun {

/// `x` rounded to a multiple of `align`, which is a power of two.
constexpr int align_down(int x, int align) {
    return static_cast<int>(static_cast<unsigned>(x) & -static_cast<unsigned>(align));
}
constexpr int align_up(int x, int align) {
    return align_down(static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(align) - 1), align);
}

/// As align_up, except that an `align` of 0 leaves the size alone.
constexpr int align_size(int sz, int align) { return align == 0 ? sz : align_up(sz, align); }

}  // namespace zun
