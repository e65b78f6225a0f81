#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zun {

/// A fixed number of bits in 32-bit words; bit 0 is the most significant bit of word 0.
///
/// A plain copy shares its words with the original: use copy_from for bits of one's own. Indices are checked against
/// the words (std::out_of_range), so the spare bits of the last word can be reached too.
class Bit_Vector {
public:
    std::shared_ptr<std::vector<std::uint32_t>> array;

    explicit Bit_Vector(int bits_count = 0);

    int bits_count() const { return bits_count_; }
    void set_bits_count(int value) { bits_count_ = value; }
    int bits_real_capacity() const { return bits_real_capacity_; }
    void set_bits_real_capacity(int value) { bits_real_capacity_ = value; }

    /// 1 or 0.
    int Item(int index) const;
    /// Sets the bit, or clears it when `value` is 0.
    void set_Item(int index, int value);
    /// Sets the bit unless `value` is 0; it never clears one.
    void set(int index, int value);

    /// The word that holds a bit, and its position there counted from the least significant end.
    static void get_block_bit(int bit_index, int& block_index, int& block_bit_index);

    /// Takes the count and the bits of `other`, allocating only when they do not fit.
    void copy_from(const Bit_Vector& other);
    void all_to_1();
    void clear();

    /// One "0" or "1" for each bit, bit 0 first.
    std::string ToString() const;

private:
    struct Place {
        std::uint32_t& word;
        std::uint32_t mask;
    };
    Place place_of(int index) const;

    int bits_count_;
    int bits_real_capacity_;
};

}  // namespace zun
