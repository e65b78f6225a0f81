/*
 * Takes a rig through one job: capture a full turn, save it, and end as saved or failed.
 * start_capturing hands the settings to the recorder and lets it record, and from there the
 * recorder's events drive the job. Each grabbed frame turns the rig one step, the last one starts
 * the save, and the event that closes the save ends the job. It needs a rig with a recorder from
 * init, and the handlers connected by subscribe.
 */
#include "morlinx/media/gif/turntable_gif_grabber.h"

#include <algorithm>
#include <cmath>

#include "engine/base/files.h"
#include "engine/device/sharing.h"
#include "engine/scene/describe.h"

namespace zun {

void TurntableGIFGrabber::describe(engine::Describe<TurntableGIFGrabber>& type) {
    using Self = TurntableGIFGrabber;
    type.field("turntable", &Self::turntable);
    type.field("period_seconds", &Self::period_seconds);
    type.field("quality", &Self::quality);
    type.field("gif_width", &Self::gif_width);
    type.field("gif_height", &Self::gif_height);
    type.field("file_name_no_ext", &Self::file_name_no_ext);
    type.field("full_path", &Self::full_path);
    type.field("use_full_path", &Self::use_full_path);
    type.field("frames_per_second", &Self::frames_per_second);
    type.field("ar_texture", &Self::ar_texture);
    type.property("grabbing_has_terminated", &Self::grabbing_has_terminated);
    type.property("grabbing_percentage", &Self::grabbing_percentage);
    type.property("has_failed", &Self::has_failed);
    type.property("saved_path", &Self::saved_path);
    type.method("start_capturing", &Self::start_capturing);
    type.method("share", &Self::share);
}
ENGINE_TYPE(TurntableGIFGrabber);

bool TurntableGIFGrabber::init() {
    // retrieve_and_setup leaves this list alone, so without the clear the texture would go to the
    // previous rig's renderers.
    turntable.ar_customized.clear();
    if (!turntable.retrieve_and_setup(object())) return false;
    turntable.camera->object().set_active(false);
    turntable.change_ar_texture(ar_texture);
    recorder = turntable.camera->object().get<RecorderComponent_Plus>();
    return true;
}

bool TurntableGIFGrabber::change_turtable_go(engine::Object& new_turntable_go) {
    new_turntable_go.set_parent(object(), engine::Keep::local_pose);
    for (const auto& child : object().children()) {
        // The old rig has to be gone before init runs, or its tags would be found beside the new
        // ones.
        if (child != &new_turntable_go) engine::destroy_now(child);
    }
    const bool found = init();
    subscribe();
    return found;
}

void TurntableGIFGrabber::on_start() {
    if (!recorder) return;
    recorder->manual_frame_advancement = true;
    recorder->SaveFolder = engine::data_folder();
    subscribe();
}

void TurntableGIFGrabber::subscribe() {
    if (!recorder) return;
    const auto once = [this](auto& event, auto method) {
        // Removing first keeps it at one call per event when this runs again for the same
        // recorder.
        event.remove(*this, method);
        event.add(*this, method);
    };
    once(recorder->on_frame_grabbed, &TurntableGIFGrabber::on_frame_grabbed);
    once(recorder->OnFileSaved, &TurntableGIFGrabber::on_file_saved);
    once(recorder->OnFileSaveProgress, &TurntableGIFGrabber::on_file_saved_progress);
    once(recorder->OnFileSaveFailed, &TurntableGIFGrabber::on_file_save_failed);
}

void TurntableGIFGrabber::start_capturing() {
    if (!recorder || !turntable.camera) return engine::log_error("The turntable has no recorder to capture with");
    turntable.camera->object().set_active(true);
    apply_settings();
    recorder->Record();
    // Record can be refused, and then the job so far keeps its stage and progress.
    if (recorder->State() == RecorderState::Recording) job_ = {Stage::capturing};
}

void TurntableGIFGrabber::apply_settings() {
    if (gif_width != old_gif_width || gif_height != old_gif_height || !turntable.camera->target) {
        turntable.camera->target = std::make_shared<engine::RenderTexture>(
            engine::TextureSpec{.width = gif_width, .height = gif_height, .srgb = true}, 16);
        old_gif_width = gif_width;
        old_gif_height = gif_height;
    }
    oo_frames_per_second = 1.0f / frames_per_second;
    // Two seconds at 30 frames a second make 60 frames, in steps of 6 degrees. A period too short
    // for one frame still gets one, which keeps the next division from being by zero.
    frames_count_to_grab = std::max(static_cast<int>(std::lrint(period_seconds * frames_per_second)), 1);
    angle_per_frame_deg = 360.0f / frames_count_to_grab;

    // The turn ends when the queue holds all of it, and the recorder counts no more than 30 frames to a second.
    const float buffer_seconds =
        std::max(3.0f, static_cast<float>(frames_count_to_grab) / std::clamp(frames_per_second, 1, 30));
    // A turn of 120 frames at 60 a second needs a buffer of 120 / 30 = 4 seconds, while 60 frames
    // at 30 need 2 and get the minimum of 3.
    recorder->Setup(true, gif_width, gif_height, frames_per_second, buffer_seconds, 0, quality);
    recorder_initialized = true;
}

void TurntableGIFGrabber::on_frame_grabbed(int frames_count) {
    if (!is_capturing()) return;
    if (frames_count < frames_count_to_grab) {
        job_.capturing = static_cast<float>(frames_count) / frames_count_to_grab;
        job_.grabbing = job_.capturing / 2;
        // The count includes the frame just taken, so this is the pose for the next one: after 15
        // of 60 frames the rig is set to 90 degrees. The last pose is 59 steps, or 354 degrees, so
        // the loop does not repeat the one at 0.
        turntable.set_rotation(angle_per_frame_deg * frames_count);
        return;
    }
    // The stage changes before Save, because end_job ignores the end of a save while the job is
    // still capturing.
    job_.stage = Stage::saving;
    job_.capturing = 1;
    recorder->Stop();
    recorder->Save(use_full_path ? full_path : file_name_no_ext, use_full_path);
}

void TurntableGIFGrabber::on_file_saved_progress(int /*worker_id*/, float progress) {
    if (!is_saving()) return;
    job_.saving = progress;
    job_.grabbing = 0.5f + progress / 2;
}

void TurntableGIFGrabber::on_file_saved(int /*worker_id*/, const std::string& absolute_path) {
    saved_path_ = absolute_path;
    engine::log_info("saved_path = {}", absolute_path);
    end_job({Stage::saved, 1, 1, 1});
}

void TurntableGIFGrabber::on_file_save_failed(int /*worker_id*/, const std::string& /*absolute_path*/) {
    saved_path_.clear();
    // Progress stays where the last report left it: a failure at 0.4 of saving leaves grabbing at
    // 0.7.
    end_job({Stage::failed, 1, job_.saving, job_.grabbing});
}

void TurntableGIFGrabber::end_job(const Job& outcome) {
    // The file of an earlier turn must not end the one that has been started since.
    if (is_capturing() || recorder->saving()) return;
    job_ = outcome;
    // The recorder sits on this object and raises the save's events from its update, so the object
    // stays active until the save has ended.
    turntable.camera->object().set_active(false);
}

void TurntableGIFGrabber::share_gif(const std::string& path) { engine::share_file(path, "image/gif"); }

}  // namespace zun
