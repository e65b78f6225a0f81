#pragma once

#include <memory>

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/web/request.h"

namespace engine {

namespace detail {
struct Transfer;
}

/// An exchange in flight, on a thread that all of them share. Destroying it cancels the exchange, so one that a routine
/// awaits ends with that routine. Until the exchange ends, it holds the virtual clock to real time.
class [[nodiscard]] WebCall {
public:
    explicit WebCall(WebRequest request);
    ~WebCall();

    bool done() const;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle caller);
    WebResponse await_resume();

private:
    std::shared_ptr<detail::Transfer> transfer_;
    Wait wait_;
};

/// `const WebResponse reply = co_await engine::send({.url = address});`
///
/// Certificates are always verified. Only a GET follows redirects, and never from https to http.
inline WebCall send(WebRequest request) { return WebCall(std::move(request)); }

}  // namespace engine
