/*
 * Runs one fade through static state: Goto sets the direction, the scene and the timer, and update
 * turns the timer's progress into a value for FaderOnCamera::SetFade. Creating a fader starts a
 * fade in; a finished fade out holds the picture white and loads the scene.
 */
#include "morlinx/media/fade/scene_fader.h"

#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "morlinx/core/files/load_scene.h"
#include "morlinx/media/fade/fader_on_camera.h"

namespace zun {
namespace {

void equip_main_camera() {
    const auto camera = engine::Camera::main();
    if (camera && !camera->object().get<FaderOnCamera>()) camera->object().add<FaderOnCamera>();
}

}  // namespace

void SceneFader::describe(engine::Describe<SceneFader>& type) {
    type.field("fade_time", &SceneFader::fade_time);
    type.method("Goto", &SceneFader::Goto);
    type.on_new_world([] {
        scene_to_go.clear();
        timer = {};
        _fade_time = 2;
        fade_direction = 1;
        fade_in_unfinished_ = false;
    });
}
ENGINE_TYPE(SceneFader);

void SceneFader::Goto(std::string scname, float t) {
    fade_in_unfinished_ = scname.empty();
    fade_direction = scname.empty() ? -1 : 1;
    scene_to_go = std::move(scname);
    timer.Charge(t < 0 ? _fade_time : t);
}

void SceneFader::on_create() {
    _fade_time = fade_time;
    Goto("", fade_time);
    equip_main_camera();
    do_chg = is_changing_scene = false;
}

/// A camera that came with the same scene was not enabled yet when this was created.
void SceneFader::on_start() { equip_main_camera(); }

void SceneFader::update() {
    const bool fading_out = fade_direction > 0;
    timer.CoolDown();
    if (timer.t > 0) {
        // A quarter of the way through, fading out gives 0.25 and fading in gives 0.75.
        FaderOnCamera::SetFade(fading_out ? timer.progress() : 1 - timer.progress());
    } else if (fading_out) {
        FaderOnCamera::SetFade(1);
        do_chg = true;
    } else if (std::exchange(fade_in_unfinished_, false)) {
        FaderOnCamera::SetFade(0);
    }

    // do_chg is raised again on each update after a fade out, so it is is_changing_scene that
    // keeps the load from repeating.
    if (do_chg && !is_changing_scene) {
        do_chg = false;
        is_changing_scene = true;
        engine::log_info("change scene");
        LoadScene(scene_to_go);
    }
}

}  // namespace zun
