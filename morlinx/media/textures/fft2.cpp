/*
 * Computes the transform in a working array that the object keeps. Calling init sizes the array
 * and stores where each element belongs in the output; run loads it, combines pairs over spans
 * that halve each time, and writes the results back in their proper order.
 */
#include "morlinx/media/textures/fft2.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

void FFT2::init(std::uint32_t logN) {
    if (logN > 30) throw std::invalid_argument("an FFT2 has at most 2^30 points");
    m_logN = logN;
    m_N = 1u << logN;
    m_X.resize(m_N);
    for (std::uint32_t i = 0; i < m_N; ++i) m_X[i].revTgt = BitReverse(i, m_logN);
}

void FFT2::run(std::span<double> xRe, std::span<double> xIm, bool inverse) {
    check_range(0, m_N, std::min(xRe.size(), xIm.size()));
    const double scale = inverse ? 1.0 / m_N : 1;
    // Every value is loaded afresh, so nothing carries over from an earlier run. The length check
    // comes first, and a call that fails it leaves the caller's arrays untouched.
    for (std::uint32_t i = 0; i < m_N; ++i) m_X[i].value = {scale * xRe[i], scale * xIm[i]};

    for (std::uint32_t span = m_N / 2; span > 0; span /= 2) {
        const std::complex<double> turn = std::polar(1.0, (inverse ? 1 : -1) * std::numbers::pi / span);
        for (std::uint32_t start = 0; start < m_N; start += 2 * span) {
            std::complex<double> twiddle = 1;
            for (std::uint32_t i = start; i < start + span; ++i, twiddle *= turn) {
                const std::complex<double> top = m_X[i].value, bottom = m_X[i + span].value;
                m_X[i].value = top + bottom;
                m_X[i + span].value = (top - bottom) * twiddle;
            }
        }
    }

    // The spans leave the results in bit-reversed order. For the input 0, 1, 0, 0 the elements
    // hold 1, -1, -i, i, and revTgt puts them out as 1, -i, -1, i.
    for (const FFTElement& element : m_X) {
        xRe[element.revTgt] = element.value.real();
        xIm[element.revTgt] = element.value.imag();
    }
}

std::uint32_t FFT2::BitReverse(std::uint32_t x, std::uint32_t numBits) {
    std::uint32_t reversed = 0;
    // The lowest bit of x is pushed onto the end of the result each time: 6 in 3 bits, 110,
    // becomes 011, or 3.
    for (; numBits > 0; --numBits, x >>= 1) reversed = reversed << 1 | (x & 1);
    return reversed;
}

}  // namespace zun
