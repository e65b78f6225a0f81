/*
 * Checks how values become bytes and return from them: integer packing, text hashes, bit vectors,
 * the growing Buffer, length-prefixed streams and deflate. Most expectations are literal bytes or
 * words, because the layouts are fixed and a round trip alone would miss a change made to both
 * directions. Buffers and bit vectors can share storage with one another, so several tests hold a
 * second handle and watch which writes reach it. The stream and deflate tests then feed in short,
 * broken or oversized input and check how each kind of failure is reported.
 */
#include "morlinx/core/bytes/bytes.h"

#include <sstream>

#include "engine/base/random.h"
#include "morlinx/core/bytes/alignment.h"
#include "morlinx/core/bytes/bit_vector.h"
#include "morlinx/core/bytes/buffer.h"
#include "morlinx/core/bytes/hashes.h"
#include "morlinx/core/bytes/packed_color.h"
#include "morlinx/core/bytes/stream_extension.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "morlinx/core/utilities.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using namespace std::string_literals;
using support::logged;

// w_index counts from base_index, not from the start of the array, so a window shows only its own
// written bytes.
std::string written(const Buffer& buffer) {
    return Utilities::HexDec_Printer::to_string(std::span(*buffer.data).subspan(buffer.base_index, buffer.w_index));
}

TEST(Bytes, PacksBigEndianAndRounds) {
    std::array<std::uint8_t, 5> bytes{};
    // In two's complement -0x12345678 is 0xEDCBA988, so the byte at the offset itself is 0xED.
    // Four bytes from offset 2 would end past the five there are.
    Bytes::UNPACK4(-0x12345678, bytes, 1);
    EXPECT_EQ(bytes[1], 0xED);
    EXPECT_EQ(Bytes::PACK4(bytes, 1), -0x12345678);
    EXPECT_THROW(Bytes::PACK4(bytes, 2), std::out_of_range);
    EXPECT_THROW(Bytes::UNPACK4(1, bytes, 2), std::out_of_range);
    for (const auto& [v, power] : {std::pair{-7, 0}, {0, 0}, {1, 1}, {5, 8}, {1 << 30, 1 << 30}})
        EXPECT_EQ(Bytes::NextPow2(v), power);
    // Rounding goes towards positive infinity, so -3 rises to 0 and not to -4. An alignment of 0
    // leaves a size as it is.
    EXPECT_EQ(align_up(-3, 4), 0);
    EXPECT_EQ(align_size(13, 0), 13);
    // Each argument is cut to eight bits: 256 becomes 0 and does not carry into its neighbour. The
    // last argument lands in the top byte.
    EXPECT_EQ(ARGB(256, 1, 2, 3), 0x03000102u);
    EXPECT_EQ(Color(0xFF00FF00), engine::Color::green);
    // Components are clamped and then truncated: 0.999 * 255 is 254.7, which gives 0xFE, while 1.5
    // gives 0xFF and -1 gives 0.
    EXPECT_EQ(GenericsExtensions::ToUint32({0.999f, 1.5f, -1, 1}), 0xFFFEFF00u);
}

TEST(Hashes, CountTheRightUnitsOfAText) {
    // This hash runs over the UTF-8 bytes, here C3 and A9, whereas hash32_word below takes "é" as
    // the single unit 0xE9.
    EXPECT_EQ(Utilities::u32_FNV1a("é"), 0x1E9DE8C1u);
    EXPECT_EQ(Utilities::u32_FNV1a(""), 0x811C9DC5u);
    // The second argument is the hash so far, so a text can be hashed in pieces: this equals the
    // hash of "abc".
    EXPECT_EQ(hash32_word("c", hash32_word("ab")), 193485963u);
    // The 32-bit hash of "a" is 5381 * 33 + 97 = 177670, or 0x2B606. Its halves are folded by
    // exclusive or: 0xB606 ^ 0x2 = 0xB604 = 46596.
    EXPECT_EQ(hash16_word("a"), 46596);
    EXPECT_EQ(hash32_word("é"), 5381u * 33 + 0xE9);
    // A character beyond 16 bits counts as its two UTF-16 surrogates, D83D and DE00.
    EXPECT_EQ(hash32_word("\U0001F600"), (5381u * 33 + 0xD83D) * 33 + 0xDE00);
    // Hashing stops at the first NUL, which leaves the starting value 5381. An empty text is a
    // separate case and gives 0.
    EXPECT_EQ(hash32_word("\0a"s), 5381u);
    EXPECT_EQ(hash32_word(""), 0u);
}

TEST(Bit_Vector, CountsFromTheTopBitAndSharesItsWords) {
    Bit_Vector bits(33);
    const Bit_Vector alias = bits;
    for (const int i : {0, 31, 32}) bits.set(i, 1);
    // Bit 0 is the top bit of the first word and bit 31 its lowest, and bit 32 opens the second
    // word. The alias sees the writes because copying a vector shares the array.
    EXPECT_EQ(*alias.array, (std::vector{0x80000001u, 0x80000000u}));
    // set with 0 leaves a bit that is already 1, while set_Item with 0 clears it. So bits 0 and 32
    // remain, with 31 zeros between them.
    bits.set(0, 0);
    bits.set_Item(31, 0);
    EXPECT_EQ(alias.ToString(), "1" + std::string(31, '0') + "1");
    // The bounds are those of the whole words: 33 bits take two words, so 63 is readable and 64 is
    // not.
    EXPECT_EQ(bits.Item(63), 0);
    EXPECT_THROW(bits.Item(64), std::out_of_range);
    EXPECT_THROW(bits.set(-1, 1), std::out_of_range);

    // This fills the spare bits after the 33rd as well.
    bits.all_to_1();
    EXPECT_EQ(*alias.array, (std::vector{~0u, ~0u}));
    bits.clear();
    EXPECT_EQ(*alias.array, (std::vector{0u, 0u}));
}

TEST(Bit_Vector, CopyFromAllocatesOnlyWhenItMust) {
    Bit_Vector small(10), large(40);
    large.all_to_1();
    large.copy_from(small);
    // Only the one word that ten bits need is overwritten. The second word keeps its old ones,
    // beyond the new count of 10.
    EXPECT_EQ(*large.array, (std::vector{0u, ~0u}));
    EXPECT_EQ(large.bits_count(), 10);

    // former keeps pointing to the first array, so unequal pointers show that growing moved small
    // to an array of its own.
    const Bit_Vector former = small;
    small.copy_from(Bit_Vector(40));
    EXPECT_EQ(small.bits_real_capacity(), 64);
    EXPECT_NE(small.array, former.array);
}

TEST(Buffer, WritesEachFormatGrowingFromNothing) {
    const engine::Bytes five{1, 2, 3, 4, 5};
    // Numbers are little-endian, and a colour puts its alpha first. With the flag set, a block
    // starts with its size rounded up to a multiple of 4 and then its true size: five bytes give
    // 8, 5, the data and three zeros. A count of -1 means the whole array, and otherwise count
    // comes before start, so (2, 3) writes the fourth and fifth bytes. Text takes one byte per
    // character, the low one (€ is 20AC, so AC), and ends with a zero that its size includes.
    const std::pair<std::function<void(Buffer&)>, std::string> formats[] = {
        {[](Buffer& b) { b.w(1), b.w(std::int16_t{-2}); }, "01000000FEFF"},
        {[](Buffer& b) { b.w(std::int64_t{0x1'0000'0002}); }, "0200000001000000"},
        {[](Buffer& b) { b.w(engine::Vec2{1, -2}); }, "0000803F000000C0"},
        {[](Buffer& b) { b.w(engine::Rgba8{0x11, 0x22, 0x33, 0x44}); }, "44112233"},
        {[&](Buffer& b) { b.w(five, -1, 0, true); }, "08000000050000000102030405000000"},
        {[&](Buffer& b) { b.w(five, 2, 3, false); }, "0405"},
        {[](Buffer& b) { b.w("abc", true); }, "040000000400000061626300"},
        {[](Buffer& b) { b.w("Aé€", false); }, "41E9AC00"},
    };
    for (const auto& [write, expected] : formats) {
        // With no capacity at the start, even the first write has to grow the buffer.
        Buffer buffer(0);
        write(buffer);
        EXPECT_EQ(written(buffer), expected);
    }

    Buffer rows(64);
    rows.w(engine::Mat4::from_pose({7, 0, 0}));
    // Matrices are written row by row, so the x translation is the fourth float, at byte 12.
    // Column order would have it at byte 48.
    rows.r_index = 12;
    EXPECT_EQ(rows.r_float(), 7);
}

TEST(Buffer, AWindowStaysWithinItsPartUntilItGrows) {
    const auto shared = std::make_shared<engine::Bytes>(64, 0xAA);
    Buffer window(shared, 6, 10);
    window.w(7);
    EXPECT_EQ((*shared)[10], 7);
    window.Allocate(6);  // no more than it has, so it stays a window
    EXPECT_TRUE(window.data == shared && window.base_index == 10);
    EXPECT_EQ(window.r_int(), 7);
    // Only two bytes of the window are left, so the read gives 0 instead of the neighbouring 0xAA
    // bytes, and the head stays at 10 + 4 = 14.
    EXPECT_EQ(window.r_int(), 0);
    EXPECT_EQ(window.r_head(), 14);

    const engine::TemporaryFolder folder;
    window.Save(folder.path() + "/window");
    // Save writes what has been written, four bytes here, and not the window's whole capacity.
    EXPECT_EQ(engine::read_bytes(folder.path() + "/window"), (engine::Bytes{7, 0, 0, 0}));

    // A second int needs 8 bytes and the window has 6, so the data moves to new storage and the
    // shared array is no longer touched.
    window.w(8);
    EXPECT_EQ(window.capacity, 12);
    EXPECT_EQ(written(window), "0700000008000000");
    EXPECT_EQ((*shared)[14], 0xAA);

    // The whole array's size from byte 4 on, where only two bytes are left: growing copies those two.
    Buffer late(std::make_shared<engine::Bytes>(engine::Bytes{1, 2, 3, 4, 5, 6}), -1, 4);
    late.Allocate(8);
    EXPECT_EQ(*late.data, (engine::Bytes{5, 6, 0, 0, 0, 0, 0, 0}));
}

TEST(Buffer, RecordsMustLieInTheArray) {
    Buffer buffer(24);
    buffer.w(0);
    // The flag puts the record's size in front: 4 bytes of size and 12 of data take the write
    // index from 4 to 20. The result is where the size begins.
    EXPECT_EQ(buffer.wobj(engine::Vec3{1, 2, 3}, -1, true), 4);
    EXPECT_EQ(buffer.w_index, 20);
    EXPECT_EQ(buffer.r(0, 4), 12);
    EXPECT_EQ(buffer.r(engine::Vec3{}, 8), (engine::Vec3{1, 2, 3}));
    // Twelve more bytes would end at 32 of 24. Unlike w, wobj does not grow the buffer.
    EXPECT_THROW(buffer.wobj(engine::Vec3{}), std::out_of_range);
    EXPECT_THROW(buffer.r(engine::Vec3{}), std::out_of_range);
}

TEST(StreamExtension, ReadsBackWhatItWrote) {
    using namespace StreamExtension;
    std::stringstream stream;
    WriteString(stream, "é");
    WriteUInt16(stream, 0xABCD);
    WriteBool(stream, true);
    WriteByteArray(stream, engine::Bytes{1, 2, 3}, 1);
    EXPECT_EQ(stream.str(), "\2\0\0\0\xC3\xA9\xCD\xAB\1\2\0\0\0\2\3"s);

    // Starting from true shows that a successful read clears the flag. The values carry no tags,
    // so they must be read in the order in which they were written.
    bool err = true;
    EXPECT_EQ(ReadString(stream, err), "é");
    EXPECT_EQ(ReadUInt16(stream, err), 0xABCD);
    EXPECT_TRUE(ReadBool(stream, err));
    EXPECT_EQ(ReadByteArray(stream, err), (engine::Bytes{2, 3}));
    EXPECT_FALSE(err);
}

TEST(StreamExtension, ReportsShortWrongAndBrokenStreams) {
    using namespace StreamExtension;
    // The base class calls underflow whenever its read area is empty, which here it always is, so
    // any read throws.
    struct BrokenSocket : std::streambuf {
        int_type underflow() override { throw std::system_error(std::make_error_code(std::errc::connection_reset)); }
    } socket;
    std::istream broken(&socket);
    // In turn: a bool that is neither 0 nor 1, three bytes of a four-byte int, a length of
    // 2147483647 with two bytes behind it, and a length of -1.
    std::istringstream wrong("\2"), cut("abc"), boastful("\xFF\xFF\xFF\x7Fhi"), boastful_array(boastful.str()),
        negative("\xFF\xFF\xFF\xFF");

    bool err = false;
    // Reads the flag and resets it for the next check. The read has to stand first in each
    // condition, since && works from left to right.
    const auto failed = [&err] { return std::exchange(err, false); };
    EXPECT_TRUE(!ReadBool(wrong, err) && failed() && logged("streamReceiveBool command got invalid result (2)"));
    EXPECT_TRUE(ReadInt(cut, err) == -1 && failed() && logged("could not receive all the data"));
    EXPECT_TRUE(ReadString(boastful, err).empty() && failed() && logged("string bytes (2/2147483647)"));
    // The announced length must not be reserved up front, or a few bytes of input could claim two
    // gigabytes.
    EXPECT_LT(ReadByteArray(boastful_array, err)->capacity(), 1u << 20);
    EXPECT_TRUE(failed());
    EXPECT_TRUE(ReadShort(broken, err) == -1 && failed() && logged("Socket error: "));
    std::istream bufferless(nullptr);
    EXPECT_TRUE(ReadInt(bufferless, err) == -1 && failed() && logged("Missing argument: the stream has no buffer"));
    // ReadShort turns a socket error into err and -1, but ReadInt16 lets the exception through. A
    // negative length also throws and does not set err.
    EXPECT_THROW(ReadInt16(broken, err), std::system_error);
    EXPECT_THROW(ReadString(negative, err), std::invalid_argument);
}

TEST(Deflate, RoundTrips) {
    engine::Random random;
    for (const std::size_t size : {0, 1, 1 << 20}) {
        engine::Bytes data(size);
        // Random bytes hardly compress, so the packed form may be larger than the data, and its
        // storage has to allow for that.
        for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(random.bits());
        EXPECT_TRUE(UtilityFunctions::Decompress(UtilityFunctions::Compress(data)) == data) << size;
    }
}

TEST(Deflate, RefusesWhatIsForeignCutShortOrHuge) {
    using namespace UtilityFunctions;
    // These three bytes open a gzip stream, which is not the format that Decompress takes.
    EXPECT_THROW(Decompress(engine::Bytes{0x1F, 0x8B, 0x08}), InvalidData);
    const engine::Bytes packed = Compress(engine::bytes_of("a save game, a save game, a save game"));
    // Each proper prefix is tried, from nothing to one byte short, so no cut may pass for a
    // complete stream.
    for (std::size_t size = 0; size < packed.size(); ++size)
        EXPECT_THROW(Decompress(std::span(packed).first(size)), InvalidData);
    // Zeros pack into very little, so the limit has to apply to the output and not to the size of
    // the input.
    EXPECT_THROW(Decompress(Compress(engine::Bytes(max_inflated_size + 1))), InvalidData);
}

}  // namespace
}  // namespace zun
