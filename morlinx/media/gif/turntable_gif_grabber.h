#pragma once

#include <memory>
#include <string>

#include "morlinx/media/gif/recorder_component_plus.h"
#include "morlinx/media/gif/turntable.h"

namespace zun {

/// Turns the rig below its object once round, a step for each drawn frame, and saves the turn as a looping GIF. The
/// rig's camera object carries the recorder, and is active only during a job.
///
///     TurntableGIFGrabber: {turntable: {layer: 9}, period_seconds: 2}
class TurntableGIFGrabber : public engine::Component {
public:
    Turntable turntable;
    float period_seconds = 2;  ///< Of one turn, as the GIF plays.
    int quality = 10;          ///< The recorder's.
    int gif_width = 640, gif_height = 480;
    std::string file_name_no_ext = "grabbed_gif";  ///< In the recorder's folder, unless `use_full_path`.
    std::string full_path;
    bool use_full_path = false;
    int frames_per_second = 30;
    engine::Ref<RecorderComponent_Plus> recorder;
    std::shared_ptr<engine::Texture> ar_texture;  ///< Given to the rig by init.

    // Derived when a turn starts.
    float oo_frames_per_second = 0;
    int frames_count_to_grab = 0;
    float angle_per_frame_deg = 0;
    bool recorder_initialized = false;
    int old_gif_width = -1, old_gif_height = -1;  ///< Of the camera's current target.

    static void describe(engine::Describe<TurntableGIFGrabber>& type);

    /// Finds the rig, puts it on its layer and gives it the texture. False when there is none.
    bool init();
    /// Destroys whatever is below this object, takes the new rig in its place, and runs init.
    bool change_turtable_go(engine::Object& new_turntable_go);

    /// From the rig's current rotation. Refused without a recorder, and while it still reads the last turn back.
    void start_capturing();

    static void share_gif(const std::string& path);
    void share() const { share_gif(saved_path()); }

    // A job is grabbing: first capturing the frames, then saving them.
    /// True from the first job on.
    bool is_grabbing() const { return job_.stage != Stage::idle; }
    bool is_capturing() const { return job_.stage == Stage::capturing; }
    bool is_saving() const { return job_.stage == Stage::saving; }
    bool capturing_has_terminated() const { return job_.stage > Stage::capturing; }
    /// Also when it failed.
    bool saving_has_terminated() const { return job_.stage > Stage::saving; }
    bool grabbing_has_terminated() const { return saving_has_terminated(); }
    /// The file could not be written, and `saved_path` is empty.
    bool has_failed() const { return job_.stage == Stage::failed; }

    // From 0 to 1. Capturing fills the first half of grabbing, and saving the second.
    float capturing_percentage() const { return job_.capturing; }
    float saving_percentage() const { return job_.saving; }
    float grabbing_percentage() const { return job_.grabbing; }
    const std::string& saved_path() const { return saved_path_; }

private:
    enum class Stage { idle, capturing, saving, saved, failed };

    struct Job {
        Stage stage = Stage::idle;
        float capturing = 0, saving = 0, grabbing = 0;
    };

    void on_create() override { init(); }
    void on_start() override;

    void subscribe();
    void apply_settings();
    void on_frame_grabbed(int frames_count);
    void on_file_saved_progress(int worker_id, float progress);
    void on_file_saved(int worker_id, const std::string& absolute_path);
    void on_file_save_failed(int worker_id, const std::string& absolute_path);
    void end_job(const Job& outcome);

    Job job_;
    std::string saved_path_;
};

}  // namespace zun
