/*
 * Runs the work on another thread while the routine polls once per resumption, then rethrows any
 * exception it threw.
 */
#include "engine/scene/background.h"

#include <future>

#include "engine/base/clock.h"

namespace engine {

Routine in_background(std::function<void()> work) {
    const RealTimeHold hold;
    auto job = std::async(std::launch::async, std::move(work));
    co_await until([&] { return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    job.get();
}

}  // namespace engine
