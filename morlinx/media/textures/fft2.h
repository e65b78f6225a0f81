#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace zun {

/// A radix-2 fast Fourier transform by decimation in frequency. One `init` serves any number of runs.
class FFT2 {
public:
    /// For 2^logN points. Throws std::invalid_argument beyond 2^30.
    void init(std::uint32_t logN);

    /// Transforms the first 2^logN values in place; the inverse also divides by their number. Throws
    /// std::out_of_range when there are fewer.
    void run(std::span<double> xRe, std::span<double> xIm, bool inverse = false);

    /// The lowest `numBits` bits of `x` in reverse order.
    static std::uint32_t BitReverse(std::uint32_t x, std::uint32_t numBits);

private:
    struct FFTElement {
        std::complex<double> value;
        std::uint32_t revTgt = 0;  ///< Where it belongs in the output.
    };

    std::uint32_t m_logN = 0;
    std::uint32_t m_N = 0;
    std::vector<FFTElement> m_X;
};

}  // namespace zun
