/*
 * Stores bits in shared 32-bit words and reaches each through one lookup, place_of, which turns an
 * index into a word and a mask. Reading and writing both build on it, so they agree on the bit
 * order and on the range check. Whole-vector operations work on words instead.
 */
#include "morlinx/core/bytes/bit_vector.h"

#include <algorithm>

#include "morlinx/core/containers/checked_index.h"

namespace zun {
namespace {

constexpr int word_bits = 32;

// Rounds up: 40 bits need (40 + 31) / 32 = 2 words, a capacity of 64.
std::size_t words_for(int bits) { return (checked_size(bits) + word_bits - 1) / word_bits; }

}  // namespace

Bit_Vector::Bit_Vector(int bits_count)
    : array(std::make_shared<std::vector<std::uint32_t>>(words_for(bits_count))),
      bits_count_(bits_count),
      bits_real_capacity_(static_cast<int>(array->size() * word_bits)) {}

void Bit_Vector::get_block_bit(int bit_index, int& block_index, int& block_bit_index) {
    block_index = bit_index / word_bits;
    // Counts from the top of the word: bit 33 is in block 1 at position 30.
    block_bit_index = word_bits - 1 - bit_index % word_bits;
}

Bit_Vector::Place Bit_Vector::place_of(int index) const {
    check_range(index, 1, array->size() * word_bits);
    int word = 0, bit = 0;
    get_block_bit(index, word, bit);
    // The reference stays valid only while the vector keeps its words.
    return {(*array)[word], 1u << bit};
}

int Bit_Vector::Item(int index) const {
    const auto [word, mask] = place_of(index);
    return (word & mask) != 0;
}

void Bit_Vector::set_Item(int index, int value) {
    const auto [word, mask] = place_of(index);
    word = value != 0 ? word | mask : word & ~mask;
}

void Bit_Vector::set(int index, int value) { set_Item(index, Item(index) | value); }

void Bit_Vector::copy_from(const Bit_Vector& other) {
    // Growing switches to a new array, so copies that shared the old one keep it. When the bits
    // fit, they are written into the shared words and those copies change too.
    if (bits_real_capacity_ < other.bits_count_) *this = Bit_Vector(other.bits_count_);
    for (std::size_t i = 0; i < words_for(other.bits_count_); ++i) array->at(i) = other.array->at(i);
    bits_count_ = other.bits_count_;
}

void Bit_Vector::all_to_1() { std::ranges::fill(*array, ~0u); }

void Bit_Vector::clear() { std::ranges::fill(*array, 0u); }

std::string Bit_Vector::ToString() const {
    std::string text;
    for (int i = 0; i < bits_count_; ++i) text += Item(i) ? '1' : '0';
    return text;
}

}  // namespace zun
