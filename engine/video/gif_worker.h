#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/video/gif_encoder.h"

namespace engine {

enum class ThreadPriority { lowest, below_normal, normal };

/// Everything that a worker needs, so that it can outlive whoever started it.
struct GifJob {
    std::vector<Image> frames;
    GifSettings settings;
    std::string path;  ///< Its folder is made. It is written whole or not at all.
    ThreadPriority priority = ThreadPriority::below_normal;

    // Both are called on the worker's thread.
    std::function<void(float)> on_progress;
    std::function<void(bool succeeded)> on_done;  ///< Exactly once. A failure has been logged.
};

/// Encodes and stores a GIF on a thread of its own, and returns that worker's number. The world waits for its workers
/// before it ends. Main thread.
int start_gif_worker(GifJob job);

}  // namespace engine
