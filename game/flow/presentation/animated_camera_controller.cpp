/*
 * Plays the camera flight to the last customized element, then darkens the overlay over one
 * second. Play clears the overlay and starts the routine fly, which does the rest across frames.
 * AnimationEnded turns true when the flight is over, before the darkening begins.
 */
#include "game/flow/presentation/animated_camera_controller.h"

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "game/flow/progress/tracked_infos.h"

namespace game {

void AnimatedCameraController::describe(engine::Describe<AnimatedCameraController>& type) {
    type.field("animatedCamera", &AnimatedCameraController::animatedCamera);
    type.field("dark_material", &AnimatedCameraController::dark_material);
    type.property("AnimationEnded", &AnimatedCameraController::AnimationEnded);
}
ENGINE_TYPE(AnimatedCameraController);

void AnimatedCameraController::Play() {
    dark_material->set_color(engine::Color::clear);
    start_routine(fly());
}

engine::Routine AnimatedCameraController::fly() {
    const int env = TrackedInfos::instance->envIndex;
    // Environment and element are held in locals, so the entry removed at the end is the one
    // shown, even if the store changes meanwhile.
    const std::string element = TrackedInfos::GetLastCustomizedElement(env);
    const auto animator = animatedCamera->get<engine::Animator>();
    animatedCamera->set_active(true);
    animator->play(element);
    animationEnded = false;
    // Gives the animator until the end of the frame to enter the state whose length is read next.
    co_await engine::end_of_frame();
    co_await engine::seconds(animator->state_length());
    animationEnded = true;
    animatedCamera->set_active(false);

    for (float elapsed = 0; elapsed < 1; elapsed += engine::Clock::delta()) {
        dark_material->set_color(lerp(engine::Color::clear, dark_color, elapsed));
        co_await engine::next_frame();
    }
    // The loop stops before blending at exactly 1, so the final colour is set here.
    dark_material->set_color(dark_color);
    // Removed last: a flight cut short leaves the element in the store to be shown again.
    TrackedInfos::RemoveCustomizedElement(env, element);
}

}  // namespace game
