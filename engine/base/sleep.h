#pragma once

#include <stop_token>

namespace engine {

/// `Clock::sleep` for a worker thread that can be told to stop. False when it was.
bool sleep_unless_stopped(double seconds, const std::stop_token& stop);

}  // namespace engine
