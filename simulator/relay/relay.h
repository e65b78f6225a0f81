#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "engine/base/bytes.h"

namespace sim {

/// A firmware relay on loopback, with one image for every simulated board: see `Firmware` for their dialogue.
/// It serves one host at a time, on a thread of its own.
class Relay {
public:
    /// What it does in place of sending the image.
    enum class Fault { none, server_error, absurd_size, hang_up };

    static constexpr int usual_port = 4880;

    /// Happens once.
    std::atomic<Fault> next_fault = Fault::none;

    /// Port 0 takes any free one. Throws when it cannot listen.
    explicit Relay(engine::Bytes image, int port = 0);
    ~Relay();

    /// Bytes that mean nothing, and are the same at each call. They would ruin a real board.
    static engine::Bytes made_up_image(std::size_t size = 9600);

    int port() const { return port_; }
    int keep_alives() const { return keep_alives_; }

private:
    void accept_hosts();
    void serve(int host);
    /// Empty to hang up. A request that no board would make is answered with a failure.
    std::optional<engine::Bytes> answer(std::uint8_t state, engine::ByteView request);
    std::optional<engine::Bytes> image_answer();
    bool wait_for(int socket, short event) const;
    bool read_exactly(int host, engine::Bytes& bytes) const;
    bool write_all(int host, engine::ByteView bytes) const;

    const engine::Bytes image_;
    int listener_;
    int port_;
    int stop_;  ///< Becomes readable when the thread is to end.
    std::atomic<int> keep_alives_ = 0;
    std::thread thread_;
};

}  // namespace sim
