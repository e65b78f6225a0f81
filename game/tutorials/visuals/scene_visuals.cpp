/*
 * Plays two visuals in the level itself: an object that moves through a chain of poses, and an
 * effect attached to another object. Each runs as a routine that waits for `delay`, creates its
 * object and finishes with report_end. The created object is held in a member, so the end of the
 * tutorial or a disable can destroy it halfway through the routine. The ghost is destroyed before
 * its report, while the effect stays after it.
 */
#include "game/tutorials/visuals/scene_visuals.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"

namespace game {

void GhostingStep::describe(engine::Describe<GhostingStep>& type) {
    type.field("targetTransform", &GhostingStep::targetTransform);
    type.field("targetName", &GhostingStep::targetName);
    type.field("transitionTime", &GhostingStep::transitionTime);
}

void VisualGhostStep::describe(engine::Describe<VisualGhostStep>& type) {
    type.extends<VisualTutorial>();
    type.field("ghostTemplate", &VisualGhostStep::ghostTemplate);
    type.field("startingTransform", &VisualGhostStep::startingTransform);
    type.field("ghostingSteps", &VisualGhostStep::ghostingSteps);
}
ENGINE_TYPE(VisualGhostStep);

engine::Routine VisualGhostStep::EnableCO() {
    if (on_stage()) panel().ClearShownArea();
    co_await engine::seconds(delay);
    OnStart();
    ghost = engine::instantiate(ghostTemplate);
    co_await travel();
    engine::destroy(ghost);
    report_end();
}

engine::Routine VisualGhostStep::travel() {
    engine::Vec3 from;
    engine::Quat from_rotation;
    for (GhostingStep& leg : ghostingSteps) {
        // `leg` is a reference, so the object found by name is stored in the step and a later pass
        // needs no new search while it exists.
        if (!leg.targetTransform && !leg.targetName.empty()) leg.targetTransform = engine::find_object(leg.targetName);
        const auto target = leg.targetTransform;
        if (!target) continue;
        if (&leg == &ghostingSteps.front() && startingTransform) {
            from = startingTransform->position();
            from_rotation = startingTransform->rotation();
        }

        // The target's pose is read again every frame, so a moving target is followed. With a
        // transitionTime of 1.5 and 0.75 elapsed, share is 0.5, halfway. A time of 0 skips the
        // loop, and with it the division, and the ghost jumps straight to the pose set below.
        for (float elapsed = 0; elapsed < leg.transitionTime;) {
            const float share = elapsed / leg.transitionTime;
            ghost->set_pose(lerp(from, target->position(), share), slerp(from_rotation, target->rotation(), share));
            elapsed += engine::Clock::delta();
            co_await engine::next_frame();
            // Either object may have been destroyed during the wait, so both are tested before the
            // next use. EnableCO then carries on and still reports the end.
            if (!ghost || !target) co_return;
        }
        // The next leg starts where the target is now, which also removes the last fraction that
        // the loop leaves, as share stays below 1.
        from = target->position();
        from_rotation = target->rotation();
        ghost->set_pose(from, from_rotation);
    }
}

void VisualGhostStep::OnTutorialEnded() {
    engine::destroy(ghost);
    stop_routines();
}

void HighlightTutorialObject::describe(engine::Describe<HighlightTutorialObject>& type) {
    type.extends<VisualTutorial>();
    type.field("hintObject", &HighlightTutorialObject::hintObject);
    type.field("duration", &HighlightTutorialObject::duration);
    type.field("hintVFX", &HighlightTutorialObject::hintVFX);
}
ENGINE_TYPE(HighlightTutorialObject);

engine::Routine HighlightTutorialObject::EnableCO() {
    co_await engine::seconds(delay);
    // The effect outlives the report, so a looping element finds it still there on its next pass
    // and doesn't stack a second one on top.
    if (hintObject && !hintGO) {
        const auto body = hintObject->get<engine::Rigidbody>();
        hintGO =
            engine::instantiate(hintVFX, {.position = body ? body->world_center_of_mass() : hintObject->position()});
        hintGO->set_parent(hintObject);  // It keeps its size, however the object is stretched.
    }
    if (duration <= 0) loop = false;
    const double until = engine::Clock::now() + duration;
    while (hintObject && engine::Clock::now() < until) co_await engine::next_frame();
    report_end();
}

void HighlightTutorialObject::OnTutorialEnded() {
    engine::destroy(hintGO);
    stop_routines();
}

}  // namespace game
