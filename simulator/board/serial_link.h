#pragma once

#include <memory>
#include <string>

#include "simulator/board/board.h"

namespace sim {

/// A simulated board's USB cable: a pseudo-terminal that exists, under the given path, while the board is reachable.
class SerialLink {
public:
    /// Throws when the port cannot be made.
    SerialLink(std::shared_ptr<Board> board, std::string path);
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    const std::string& path() const { return path_; }

    /// Makes or removes the port as the board comes and goes, and moves the bytes that are waiting. It never blocks.
    void update();

private:
    void open_port();
    void close_port();
    void read_host();
    void send(engine::ByteView frame);
    void flush();

    std::shared_ptr<Board> board_;
    std::string path_;
    int terminal_ = -1;
    bool host_present_ = false;
    engine::Bytes unsent_;  ///< The rest of a frame that the terminal had no room for.
};

}  // namespace sim
