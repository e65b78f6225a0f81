#pragma once

#include <csignal>

namespace app {

inline volatile std::sig_atomic_t stop_signalled = 0;

/// From now on SIGINT and SIGTERM set `stop_signalled`, and a closed pipe is an error rather than the end.
inline void catch_stop_signals() {
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, [](int) { stop_signalled = 1; });
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace app
