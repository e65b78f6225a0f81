#pragma once

#include <memory>
#include <set>
#include <string>

namespace engine {

namespace detail {
struct ExchangeHoldState;
}

/// A `RealTimeHold` for one exchange with a peer over a connection, which ends when the exchange does. A stand-in for
/// the peer in this same process may waive it while it delays its answer on purpose (`WaivedHold`), so that the delay
/// passes on the virtual clock. Any thread.
class ExchangeHold {
public:
    /// `on_waived` is called when a waiver begins, on the waiver's thread: the hold goes on until the exchange has
    /// looked at its progress and set its `limit` afresh, so that its limits count from its latest move.
    explicit ExchangeHold(void (*on_waived)() = nullptr);
    ~ExchangeHold();
    ExchangeHold(const ExchangeHold&) = delete;
    ExchangeHold& operator=(const ExchangeHold&) = delete;

    /// Names the connection by its two ends, as "address:port", before anything is sent on it. Again for another.
    void connect(const std::string& client_end, const std::string& server_end);
    /// While waived, the virtual clock runs free only until this time of `Clock::real_now`, at which a limit of the
    /// exchange's own could end it; from the frame that reaches it on, it holds again.
    void limit(double until);
    /// Holds no more, for good.
    void release();

private:
    std::shared_ptr<detail::ExchangeHoldState> state_;
};

/// While one exists, the `ExchangeHold` of this process on the connection between these ends, if there is one, lets
/// the virtual clock run free until `until` at most. Any thread.
class WaivedHold {
public:
    WaivedHold(const std::string& client_end, const std::string& server_end, double until);
    ~WaivedHold();
    WaivedHold(const WaivedHold&) = delete;
    WaivedHold& operator=(const WaivedHold&) = delete;

private:
    std::shared_ptr<detail::ExchangeHoldState> state_;
    std::multiset<double>::iterator waiver_;
};

}  // namespace engine
