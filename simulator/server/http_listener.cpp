#include "simulator/server/http_listener.h"

#include <fmt/core.h>
#include <httplib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/exchange_hold.h"

namespace sim {
namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t max_request_bytes = 64 << 20;

Call call_of(const httplib::Request& request) {
    Call call{
        .method = request.method,
        .path = request.path,
        .origin = "http://" + request.get_header_value("Host"),
        .authorization = request.get_header_value("Authorization"),
        .body = request.body,
        .client_end = fmt::format("{}:{}", request.remote_addr, request.remote_port),
        .server_end = fmt::format("{}:{}", request.local_addr, request.local_port),
    };
    for (const auto& [name, section] : request.files) call.form[name] = section.content;
    return call;
}

/// Sleeps in short steps, so that a client that hangs up ends the wait soon. False when it has.
///
/// A client in this process holds the virtual clock to real time while it waits for us; it lets the clock run while we
/// delay on purpose, so that the delay passes on the virtual clock, or on the real one if that comes first.
bool pause(double seconds, const Call& call, httplib::DataSink& sink) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const double end_on_clock = engine::Clock::real_now() + seconds;
    const engine::WaivedHold waived(call.client_end, call.server_end, end_on_clock);
    while (std::chrono::steady_clock::now() < end && engine::Clock::real_now() < end_on_clock) {
        if (!sink.is_writable()) return false;
        engine::Clock::sleep(std::min(0.02, end_on_clock - engine::Clock::real_now()));
    }
    return sink.is_writable();
}

void send(const Reply& reply, const Call& call, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    if (reply.endless) {
        return response.set_chunked_content_provider(
            reply.content_type,
            [body = reply.body, blanks = std::string(4096, ' '), begun = false, call](auto, auto& sink) mutable {
                if (!std::exchange(begun, true)) return sink.write(body.data(), body.size());
                return pause(0.01, call, sink) && sink.write(blanks.data(), blanks.size());
            });
    }
    if (reply.drip_seconds > 0 && !reply.body.empty()) {
        return response.set_content_provider(
            reply.body.size(), reply.content_type,
            [body = reply.body, seconds = reply.drip_seconds, call](auto offset, auto, auto& sink) {
                return (offset == 0 || pause(seconds, call, sink)) && sink.write(body.data() + offset, 1);
            });
    }
    if (!reply.cut) return response.set_content(reply.body, reply.content_type);
    response.set_content_provider(reply.body.size() + 1, reply.content_type,
                                  [half = reply.body.substr(0, reply.body.size() / 2)](auto, auto, auto& sink) {
                                      sink.write(half.data(), half.size());
                                      return false;
                                  });
}

}  // namespace

HttpListener::HttpListener(int port, std::function<Reply(Call)> handler)
    : server_(std::make_unique<httplib::Server>()) {
    const auto serve = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        Call call = call_of(request);
        const Call ends{.client_end = call.client_end, .server_end = call.server_end};
        send(handler(std::move(call)), ends, response);
    };
    server_->Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    server_->set_payload_max_length(max_request_bytes);
    server_->set_tcp_nodelay(true);
    // An idle connection that was kept open would hold up the shutdown.
    server_->set_keep_alive_max_count(1);
    // The library's default lets a second server share the port, and take half of the calls.
    server_->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });

    const int bound = port == 0                               ? server_->bind_to_any_port(loopback)
                      : server_->bind_to_port(loopback, port) ? port
                                                              : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on port {} of {}", port, loopback));
    url_ = fmt::format("http://{}:{}", loopback, bound);

    thread_ = std::jthread([this] { server_->listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!server_->is_running()) std::this_thread::yield();
}

HttpListener::~HttpListener() { server_->stop(); }

}  // namespace sim
