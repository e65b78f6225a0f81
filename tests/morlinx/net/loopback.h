#pragma once

#include <stdexcept>

#include "morlinx/net/socket.h"

namespace zun {

/// The two ends of a TCP connection on this machine. Both block until told otherwise.
struct Loopback {
    Socket near, far;

    /// `buffer_length` makes the system's buffers between the two small.
    explicit Loopback(int buffer_length = 0) {
        Socket listener;
        bool ready = listener.init(Socket::Protocol_Type::IPV4_TCP) && near.init(Socket::Protocol_Type::IPV4_TCP);
        if (buffer_length > 0) {
            ready = ready && listener.set_receive_buffer_length(buffer_length) &&
                    near.set_send_buffer_length(buffer_length);
        }
        ready = ready && near.set_tcp_nodelay(true) && listener.bind("127.0.0.1", 0) && listener.listen(1) &&
                near.connect(listener.local_address);
        if (!ready) throw std::runtime_error("no connection on loopback");
        far = listener.accept();
    }
};

}  // namespace zun
