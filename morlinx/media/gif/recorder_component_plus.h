#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/video/gif_worker.h"

namespace zun {

enum class RecorderState { Recording, Paused, PreProcessing, Stopped };

/// Keeps the last few seconds that the camera on its object has drawn, and saves them as an animated GIF.
///
/// Saving reads one picture back in each frame (PreProcessing) and then hands them all to a worker thread, so a new
/// recording can begin before the file is written. Whatever the state does not allow is refused with a warning.
///
///     RecorderComponent_Plus: {m_Width: 640, m_FramePerSecond: 30, manual_frame_advancement: true}
class RecorderComponent_Plus : public engine::Component {
public:
    using FrameQueue = std::deque<std::shared_ptr<engine::RenderTexture>>;

    bool m_AutoAspect = true;  ///< The height follows from the width and the camera's aspect.
    int m_Width = 320;         ///< Pixels, at least 8.
    int m_Height = 200;
    int m_FramePerSecond = 15;              ///< 1 to 30.
    int m_Repeat = 0;                       ///< Loops: 0 is for ever, and -1 plays once.
    int m_Quality = 15;                     ///< The palette is made from one pixel in this many: 1 (best) to 1000.
    float m_BufferSize = 3;                 ///< Seconds kept, at least 0.1.
    bool manual_frame_advancement = false;  ///< Takes every drawn frame, whatever the clock says.

    std::string SaveFolder;  ///< The data folder, unless set.
    engine::ThreadPriority WorkerPriority = engine::ThreadPriority::below_normal;

    engine::Event<int> on_frame_grabbed;  ///< With the number of frames now queued.
    engine::Event<> OnPreProcessingDone;
    // The worker's reports, raised in the next update with its id. A save ends in one of the last two, with the path.
    engine::Event<int, float> OnFileSaveProgress;
    engine::Event<int, const std::string&> OnFileSaved;
    engine::Event<int, const std::string&> OnFileSaveFailed;

    static void describe(engine::Describe<RecorderComponent_Plus>& type);

    RecorderState State() const { return state_; }
    /// From Save until the event that ends the last save.
    bool saving() const { return state_ == RecorderState::PreProcessing || !latches_.empty(); }
    int FPS() const { return m_FramePerSecond; }
    /// The oldest first.
    const FrameQueue& Frames() const { return m_Frames; }
    /// Of a full queue, in MiB.
    float EstimatedMemoryUse() const;

    /// Each value is brought within its bounds. Like FlushMemory, it drops the frames and pauses.
    void Setup(bool autoAspect, int width, int height, int fps, float bufferSize, int repeat, int quality);
    void FlushMemory();

    void Record();
    void Pause();
    /// Record and Pause are refused from now on, until Setup or FlushMemory.
    void Stop() { set_state(RecorderState::Stopped); }

    /// A plain name is saved as SaveFolder/name.gif, and without one a name is generated. The frames stay queued.
    void Save(std::string filename = "", bool filename_is_fullpath = false);
    static std::string GenerateFileName();

private:
    struct Latch;

    void on_loaded() override { clamp_settings(); }
    void on_create() override;
    void on_enable() override;
    void update() override;

    void set_state(RecorderState state);
    bool refused_in(RecorderState state, std::string_view warning) const;
    void clamp_settings();
    void initialise();
    void grab(const std::shared_ptr<engine::RenderTexture>& image);
    engine::Routine pre_process(std::string path);
    void start_worker(std::vector<engine::Image> frames, std::string path);

    RecorderState state_ = RecorderState::Paused;
    int m_MaxFrameCount = 1;
    float m_Time = 0;  ///< Real seconds since the last grab.
    float m_TimePerFrame = 0;
    FrameQueue m_Frames;
    engine::Ref<engine::Camera> this_camera;
    engine::Subscription watching_;  ///< Only while recording: a camera that is watched must draw every frame.
    engine::RoutineHandle pre_processing_;
    std::string saving_to_;
    std::vector<std::shared_ptr<Latch>> latches_;  ///< One for each worker that has not reported its end.
};

}  // namespace zun
