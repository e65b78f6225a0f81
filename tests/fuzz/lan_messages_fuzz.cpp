// uses: morlinx_net
// Whatever a peer sends, the reader files whole frames or closes the connection.

#include <cstdlib>

#include "engine/base/log.h"
#include "morlinx/net/message_protocol.h"
#include "tests/morlinx/net/loopback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::set_console_log_level(engine::LogLevel::exception);
    // A connection for each input would use up the machine's ports, so one serves them all: the reader is given a
    // socket of its own only when it has closed the last.
    static zun::Loopback link;
    if (!link.far.is_connected) link = zun::Loopback();

    zun::Message_Protocol reader;
    reader.socket = &link.far;
    reader.init(4, 2, 1, 1);
    constexpr std::size_t piece_size = 61;
    for (engine::ByteView rest(data, size); !rest.empty() && link.far.is_connected;) {
        int sent = 0;
        link.near.send(rest.first(std::min(piece_size, rest.size())), sent);
        rest = rest.subspan(sent);
        link.far.set_nonblocking(true);
        while (reader.receive_message_fragment()) {
        }
    }

    for (zun::Message_Protocol::Messages_Iterator all(reader, {0, 1, 2, 3, 4}); all.next_message();) {
        if (all.message.data.size() != all.message.data_bytes_length || all.message.raw_length() > size) std::abort();
    }
    return 0;
}
