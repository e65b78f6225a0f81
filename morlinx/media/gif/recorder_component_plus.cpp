/*
 * Keeps the latest seconds of a camera's picture in a queue of textures and saves them as a GIF.
 * While the state is Recording, grab copies camera images into the queue. Save switches to
 * PreProcessing, in which a routine reads the textures back into pictures, then returns to Paused
 * and hands them to a worker. The worker reports through a Latch, which update polls to raise the
 * events on the main thread. Setup, FlushMemory, Record, Pause and Save are refused during
 * PreProcessing, so the queue and the settings hold still.
 */
#include "morlinx/media/gif/recorder_component_plus.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

#include "engine/base/files.h"
#include "engine/render/drawing.h"
#include "engine/scene/background.h"
#include "engine/scene/describe.h"

namespace zun {
namespace {

constexpr int least_side = 8;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int round_to_even(float value) { return static_cast<int>(std::lrint(value)); }

}  // namespace

/// What one worker reports. It writes a value and then sets its flag, and the main thread reads in the other order.
struct RecorderComponent_Plus::Latch {
    int id = 0;
    std::string filePath;
    std::atomic<float> progress = 0;
    std::atomic<bool> invokeFileProgress = false;
    // Not atomic itself: it is written before invokeFileSaved is set and read only after that flag
    // was seen.
    bool succeeded = false;
    std::atomic<bool> invokeFileSaved = false;
};

void RecorderComponent_Plus::describe(engine::Describe<RecorderComponent_Plus>& type) {
    using Self = RecorderComponent_Plus;
    type.field("m_AutoAspect", &Self::m_AutoAspect);
    type.field("m_Width", &Self::m_Width);
    type.field("m_Height", &Self::m_Height);
    type.field("m_FramePerSecond", &Self::m_FramePerSecond);
    type.field("m_Repeat", &Self::m_Repeat);
    type.field("m_Quality", &Self::m_Quality);
    type.field("m_BufferSize", &Self::m_BufferSize);
    type.field("manual_frame_advancement", &Self::manual_frame_advancement);
    type.field("on_frame_grabbed", &Self::on_frame_grabbed);
    type.property("State", &Self::State);
}
ENGINE_TYPE(RecorderComponent_Plus);

float RecorderComponent_Plus::EstimatedMemoryUse() const {
    // In mebibytes, at 4 bytes a pixel: 3 seconds at 15 frames of 320 by 180 come to about 9.9.
    // The float factor comes first, so the product is not computed in int.
    return m_BufferSize * m_FramePerSecond * m_Width * m_Height * 4 / (1024 * 1024);
}

void RecorderComponent_Plus::on_create() {
    this_camera = object().get<engine::Camera>();
    if (!this_camera) engine::log_error("The recorder on {} needs a camera beside it", object().path());
    initialise();
}

/// Deactivating the object ends its routines, so a save that was cut short that way is taken up again.
void RecorderComponent_Plus::on_enable() {
    // The routine starts over from the first frame, with the path that Save left in saving_to_.
    if (state_ == RecorderState::PreProcessing && !pre_processing_.running()) {
        pre_processing_ = start_routine(pre_process(saving_to_));
    }
}

void RecorderComponent_Plus::set_state(RecorderState state) {
    state_ = state;
    // Leaving Recording drops the subscription, so grab is called in no other state.
    watching_.reset();
    if (state == RecorderState::Recording && this_camera) {
        watching_ = this_camera->on_image.subscribe([this](const auto& image) { guarded([&] { grab(image); }); });
    }
}

// Logs the warning only when it refuses, so callers can chain several of these with || and return.
bool RecorderComponent_Plus::refused_in(RecorderState state, std::string_view warning) const {
    if (state_ == state) engine::log_line(engine::LogLevel::warning, warning);
    return state_ == state;
}

void RecorderComponent_Plus::clamp_settings() {
    m_Width = std::max(m_Width, least_side);
    m_Height = std::max(m_Height, least_side);
    m_FramePerSecond = std::clamp(m_FramePerSecond, 1, 30);
    m_BufferSize = std::max(m_BufferSize, 0.1f);
    m_Repeat = std::max(m_Repeat, -1);
    m_Quality = std::clamp(m_Quality, 1, 1000);
}

void RecorderComponent_Plus::initialise() {
    set_state(RecorderState::Paused);
    // Replaces any height that was given: a width of 100 at 16:9 is 56.25, which becomes 56.
    if (m_AutoAspect && this_camera) m_Height = std::max(round_to_even(m_Width / this_camera->aspect()), 1);
    // At least one, because grab takes the front of the queue once this count is reached, and the
    // queue must not be empty then. A buffer of 0.1 seconds at 1 frame per second would otherwise
    // round to 0.
    m_MaxFrameCount = std::max(round_to_even(m_BufferSize * m_FramePerSecond), 1);
    m_Time = 0;
    m_TimePerFrame = 1.0f / m_FramePerSecond;
    if (SaveFolder.empty()) SaveFolder = engine::data_folder();
}

void RecorderComponent_Plus::Setup(bool autoAspect, int width, int height, int fps, float bufferSize, int repeat,
                                   int quality) {
    if (refused_in(RecorderState::PreProcessing, "Attempting to setup the component during the pre-processing step."))
        return;
    m_AutoAspect = autoAspect;
    m_Width = width;
    m_Height = height;
    m_FramePerSecond = fps;
    m_BufferSize = bufferSize;
    m_Repeat = repeat;
    m_Quality = quality;
    clamp_settings();
    // Recomputes the derived values and empties the queue. Without that, grab would go on reusing
    // textures of the old size.
    FlushMemory();
}

void RecorderComponent_Plus::FlushMemory() {
    if (refused_in(RecorderState::PreProcessing, "Attempting to flush memory during the pre-processing step.")) return;
    initialise();
    m_Frames.clear();
}

void RecorderComponent_Plus::Record() {
    if (refused_in(RecorderState::Stopped, "Attempting to resume recording after it has been stopped.") ||
        refused_in(RecorderState::PreProcessing, "Attempting to resume recording during the pre-processing step.")) {
        return;
    }
    set_state(RecorderState::Recording);
}

void RecorderComponent_Plus::Pause() {
    if (refused_in(RecorderState::Stopped, "Attempting to pause recording after it has been stopped.") ||
        refused_in(RecorderState::PreProcessing,
                   "Attempting to pause recording during the pre-processing step. The recorder is automatically paused "
                   "when pre-processing.")) {
        return;
    }
    set_state(RecorderState::Paused);
}

void RecorderComponent_Plus::grab(const std::shared_ptr<engine::RenderTexture>& image) {
    // Time spent inactive is not counted, so there is no burst of frames afterwards.
    if (!active_and_enabled()) return;
    m_Time += engine::Clock::real_delta();
    if (m_Time < m_TimePerFrame && !manual_frame_advancement) return;
    // Carries the remainder over instead of starting from 0, which keeps the average rate. At 10
    // frames per second with images 0.03 seconds apart, the fourth image reaches 0.12, is grabbed
    // and leaves 0.02.
    m_Time -= m_TimePerFrame;

    std::shared_ptr<engine::RenderTexture> frame;
    if (std::ssize(m_Frames) < m_MaxFrameCount) {
        frame = std::make_shared<engine::RenderTexture>(m_Width, m_Height);
    } else {
        // Once the queue is full, the oldest texture is overwritten and becomes the newest, so
        // nothing more is allocated.
        frame = m_Frames.front();
        m_Frames.pop_front();
    }
    engine::blit(image, *frame);
    m_Frames.push_back(frame);
    on_frame_grabbed(static_cast<int>(m_Frames.size()));
}

void RecorderComponent_Plus::Save(std::string filename, bool filename_is_fullpath) {
    if (refused_in(RecorderState::PreProcessing, "Attempting to save during the pre-processing step.")) return;
    if (m_Frames.empty()) return engine::log_warning("Nothing to save. Maybe you forgot to start the recorder ?");

    if (filename.empty()) {
        filename = GenerateFileName();
        // A generated name is bare, so it needs the folder and the extension whatever the caller
        // passed.
        filename_is_fullpath = false;
    }
    // A full path is used as given, with no extension added.
    saving_to_ = filename_is_fullpath ? filename : fmt::format("{}/{}.gif", SaveFolder, filename);
    // This comes before the routine starts, so that no grab overwrites a texture that is still to
    // be read.
    set_state(RecorderState::PreProcessing);
    pre_processing_ = start_routine(pre_process(saving_to_));
}

std::string RecorderComponent_Plus::GenerateFileName() {
    const std::int64_t microseconds = engine::Clock::utc_microseconds();
    const std::time_t seconds = microseconds / 1'000'000;
    std::tm local{};
    char date[32] = {};
    if (localtime_r(&seconds, &local)) std::strftime(date, sizeof date, "%Y%m%d%H%M%S", &local);
    // The last four digits are tenths of a millisecond, padded with zeros: 5000 microseconds past
    // the second give 0050.
    return fmt::format("GifCapture-{}{:04}", date, microseconds % 1'000'000 / 100);
}

engine::Routine RecorderComponent_Plus::pre_process(std::string path) {
    // Copies the pointers, not the pixels, and so keeps the textures alive while the routine is
    // suspended.
    const FrameQueue frames = m_Frames;
    std::vector<engine::Image> pictures(frames.size());
    // Touching fresh memory takes many times as long as reading a frame back into it.
    co_await engine::in_background([&pictures, width = m_Width, height = m_Height] {
        for (engine::Image& picture : pictures) picture = engine::Image(width, height);
    });
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->read_into(pictures[i]);
        // Reads one texture per game frame to spread the cost, so 45 frames take 45 game frames.
        co_await engine::next_frame();
    }
    // Set before the event, so that a handler can already call Record. The queue is not emptied:
    // another Save writes the same frames again unless FlushMemory is called.
    set_state(RecorderState::Paused);
    OnPreProcessingDone();
    start_worker(std::move(pictures), std::move(path));
}

void RecorderComponent_Plus::start_worker(std::vector<engine::Image> frames, std::string path) {
    // Shared by latches_ and both callbacks, so it lives until the last of them lets go.
    const auto latch = latches_.emplace_back(std::make_shared<Latch>());
    latch->filePath = path;
    latch->id = engine::start_gif_worker({
        .frames = std::move(frames),
        .settings = {.repeat = m_Repeat, .quality = m_Quality, .delay_ms = round_to_even(m_TimePerFrame * 1000)},
        .path = std::move(path),
        .priority = WorkerPriority,
        .on_progress =
            [latch](float progress) {
                latch->progress = progress;
                latch->invokeFileProgress = true;
            },
        .on_done =
            [latch](bool succeeded) {
                latch->succeeded = succeeded;
                latch->invokeFileSaved = true;
            },
    });
}

void RecorderComponent_Plus::update() {
    // Walks a copy, since the loop erases from latches_ and a handler may cause it to change too.
    for (const auto latches = latches_; const auto& latch : latches) {
        // Read first, so that the last progress is never left behind by the end that follows it.
        const bool ended = latch->invokeFileSaved;
        // Clearing the flag as it is read merges several reports between two updates into one
        // event with the latest value.
        if (latch->invokeFileProgress.exchange(false)) OnFileSaveProgress(latch->id, latch->progress);
        if (!ended) continue;
        // Removed before the event is raised, so an ended save is reported once; the copy keeps
        // the latch alive for the call below.
        std::erase(latches_, latch);
        (latch->succeeded ? OnFileSaved : OnFileSaveFailed)(latch->id, latch->filePath);
    }
}

}  // namespace zun
