/*
 * Packs and unpacks raw DEFLATE data in memory with zlib. Both directions start from stream_over,
 * which limits the input size and points a zeroed z_stream at the caller's bytes without copying
 * them, so these must outlive the call. Compress produces its output in one step into a buffer of
 * the worst-case size, while Decompress, which cannot know the final size, goes through a fixed
 * chunk.
 */
#include "morlinx/core/bytes/utility_functions.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace zun::UtilityFunctions {
namespace {

/// zlib leaves out its header and checksum when the window size is negative.
constexpr int raw_window_bits = -MAX_WBITS;
constexpr int default_memory_level = 8;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream stream_over(std::span<const std::uint8_t> data) {
    // zlib counts in uInt. Stopping at half its range leaves room for deflateBound, which exceeds
    // the input size, to fit into avail_out.
    if (data.size() > std::numeric_limits<uInt>::max() / 2) throw InvalidData("too much data for one DEFLATE stream");
    z_stream stream{};
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    return stream;
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
    z_stream stream = stream_over(data);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw_window_bits, default_memory_level,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // Made only once the initialisation has succeeded, it releases zlib's state on every way out,
    // exceptions included.
    const StreamGuard guard(&stream, deflateEnd);

    std::vector<std::uint8_t> packed(deflateBound(&stream, data.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // With deflateBound bytes of room, a single Z_FINISH call completes the stream.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("the DEFLATE stream could not be finished");
    packed.resize(stream.total_out);
    return packed;
}

std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data) {
    z_stream stream = stream_over(data);
    if (inflateInit2(&stream, raw_window_bits) != Z_OK) throw std::bad_alloc();
    const StreamGuard guard(&stream, inflateEnd);

    std::vector<std::uint8_t> inflated;
    std::array<std::uint8_t, 16384> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        // Each round offers a fresh chunk of output, so a lack of progress can only mean that the
        // input has run out.
        if (status == Z_BUF_ERROR) throw InvalidData("the DEFLATE stream ends before its final block");
        if (status != Z_OK && status != Z_STREAM_END) {
            throw InvalidData(std::string("not a DEFLATE stream: ") + (stream.msg ? stream.msg : zError(status)));
        }
        // Tested before the chunk is appended, so `inflated` never grows past the limit.
        if (stream.total_out > max_inflated_size) throw InvalidData("the DEFLATE stream inflates beyond 64 MiB");
        inflated.insert(inflated.end(), chunk.data(), stream.next_out);
    }
    return inflated;
}

}  // namespace zun::UtilityFunctions
