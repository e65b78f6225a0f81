#include "engine/video/gif_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <future>

#include "engine/base/files.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

void lower_own_priority(ThreadPriority priority) {
    if (priority == ThreadPriority::normal) return;
    // Linux keeps a niceness for each thread.
    setpriority(PRIO_PROCESS, gettid(), priority == ThreadPriority::lowest ? 19 : 5);
}

bool encode_and_store(const GifJob& job) {
    try {
        return write_file(job.path, encode_gif(job.frames, job.settings, job.on_progress));
    } catch (const std::exception& error) {
        log_error("Cannot encode {}: {}", job.path, error.what());
        return false;
    }
}

/// Taken by value, so that the frames are freed on this thread too.
void work(GifJob job, std::unique_ptr<RealTimeHold> /*until_done*/) {
    lower_own_priority(job.priority);
    const bool succeeded = encode_and_store(job);
    if (job.on_done) job.on_done(succeeded);
}

class GifWorkers : public System {
public:
    int start(GifJob job) {
        std::erase_if(running_, [](const auto& worker) {
            return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        running_.push_back(std::async(std::launch::async, work, std::move(job), std::make_unique<RealTimeHold>()));
        return ++last_id_;
    }

private:
    std::vector<std::future<void>> running_;  ///< Destroying one joins its thread.
    int last_id_ = 0;
};

}  // namespace

int start_gif_worker(GifJob job) { return world().system<GifWorkers>().start(std::move(job)); }

}  // namespace engine
