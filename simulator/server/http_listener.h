#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "simulator/server/exchange.h"

namespace httplib {
class Server;
}

namespace sim {

/// Serves HTTP on loopback for as long as it exists. The handler runs on worker threads.
class HttpListener {
public:
    /// Port 0 takes any free one. Throws when the port cannot be had.
    HttpListener(int port, std::function<Reply(Call)> handler);
    ~HttpListener();

    /// Such as "http://127.0.0.1:8080".
    const std::string& url() const { return url_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string url_;
    std::jthread thread_;
};

}  // namespace sim
