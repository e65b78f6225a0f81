#include "morlinx/core/scene/transform_interpolator.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "morlinx/core/maths/math.h"
#include "morlinx/core/scene/game_object_extensions.h"

namespace zun {
namespace {

using engine::Quat;
using engine::Vec3;

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

Pose pose_of(const engine::Object& object, bool local, TransformInterpolator::Transform_Inversion invert) {
    Pose pose = local ? Pose{object.local_position(), object.local_rotation(), object.local_scale()}
                      : Pose{object.position(), object.rotation(), object.world_scale()};
    if (invert.position) pose.position = -pose.position;
    if (invert.rotation) pose.rotation = inverse(pose.rotation);
    if (invert.scaling) pose.scale = -pose.scale;
    return pose;
}

/// The short way round, and on past either end.
Quat blend(Quat a, Quat b, float t) {
    const float from = 1 - t, to = dot(a, b) < 0 ? -t : t;
    return normalized(Quat{a.x * from + b.x * to, a.y * from + b.y * to, a.z * from + b.z * to, a.w * from + b.w * to});
}

}  // namespace

void TransformInterpolator::Transform_Inversion::describe(engine::Describe<Transform_Inversion>& type) {
    type.field("position", &Transform_Inversion::position);
    type.field("rotation", &Transform_Inversion::rotation);
    type.field("scaling", &Transform_Inversion::scaling);
}

void TransformInterpolator::describe(engine::Describe<TransformInterpolator>& type) {
    using Self = TransformInterpolator;
    type.field("transformStart", &Self::transformStart);
    type.field("invert_start", &Self::invert_start);
    type.field("transformTarget", &Self::transformTarget);
    type.field("invert_target", &Self::invert_target);
    type.field("t", &Self::t);
    type.field("interpolateLocally", &Self::interpolateLocally);
    type.field("cycleLoop", &Self::cycleLoop);
    type.field("secondsPerCycle", &Self::secondsPerCycle);
    type.field("timerDuration", &Self::timerDuration);
    type.field("startTimer", &Self::startTimer);
    type.property("timerInUse", &Self::timerInUse);
    type.field("use_separate_interpolation_types", &Self::use_separate_interpolation_types);
    type.field("interpolator", &Self::interpolator);
    type.field("interpolator_position", &Self::interpolator_position);
    type.field("interpolator_rotation", &Self::interpolator_rotation);
    type.field("interpolator_scaling", &Self::interpolator_scaling);
}
ENGINE_TYPE(TransformInterpolator);

void TransformInterpolator::on_loaded() {
    if (!use_separate_interpolation_types) share_interpolator();
}

void TransformInterpolator::on_start() { old_use_separate_interpolation_types = use_separate_interpolation_types; }

void TransformInterpolator::update() {
    if (old_use_separate_interpolation_types && !use_separate_interpolation_types) {
        old_use_separate_interpolation_types = false;
        share_interpolator();
    }
    advance();
    last_tp = interpolator_position.LinearToType(t);
    last_tr = interpolator_rotation.LinearToType(t);
    last_ts = interpolator_scaling.LinearToType(t);
    if (transformStart && transformTarget) place();
}

void TransformInterpolator::share_interpolator() {
    for (Interpolator* channel : {&interpolator_position, &interpolator_rotation, &interpolator_scaling}) {
        channel->From(interpolator);
    }
}

void TransformInterpolator::advance() {
    if (std::exchange(startTimer, false)) {
        timer.Reset(timerDuration);
        timerInUse = true;
    }
    if (timerInUse) {
        t = timer.duration > 0 ? timer.ProgressPercentage() : 1;
        timerInUse = t < 1;
    }
    if (cycleLoop && secondsPerCycle != 0) {
        const double into_cycle = std::fmod(engine::Clock::now(), secondsPerCycle);
        t = Math::Sin01(static_cast<float>(into_cycle) * 2 * Math::Pi / secondsPerCycle);
    }
    t = engine::clamp01(t);
}

void TransformInterpolator::place() {
    const Pose from = pose_of(*transformStart, interpolateLocally, invert_start);
    const Pose to = pose_of(*transformTarget, interpolateLocally, invert_target);
    const Pose pose{lerp_unclamped(from.position, to.position, last_tp), blend(from.rotation, to.rotation, last_tr),
                    lerp_unclamped(from.scale, to.scale, last_ts)};
    if (interpolateLocally) {
        object().set_local_position(pose.position);
        object().set_local_scale(pose.scale);
        object().set_local_rotation(pose.rotation);
    } else {
        object().set_pose(pose.position, pose.rotation);
        GameObjectExtensions::SetAbsoluteScale(object(), pose.scale);
    }
}

}  // namespace zun
