#pragma once

#include "engine/scene/component.h"
#include "morlinx/core/maths/interpolator.h"
#include "morlinx/core/time/timer.h"

namespace zun {

/// Places its object between two others each frame, at `t`. That is set from outside, run up by a timer, or cycled.
///
///     TransformInterpolator: {transformStart: Down, transformTarget: Up, cycleLoop: true, interpolator: {type: Sin}}
class TransformInterpolator : public engine::Component {
public:
    /// Which channels of an end's pose are negated before blending.
    struct Transform_Inversion {
        bool position = false, rotation = false, scaling = false;

        static void describe(engine::Describe<Transform_Inversion>& type);
    };

    engine::Ref<engine::Object> transformStart;
    Transform_Inversion invert_start;
    engine::Ref<engine::Object> transformTarget;
    Transform_Inversion invert_target;
    float t = 0;                      ///< 0 at the start, 1 at the target.
    bool interpolateLocally = false;  ///< Blends the local poses in place of those in the world.
    bool cycleLoop = false;           ///< Swings `t` on a sine of the game time, overruling the timer.
    float secondsPerCycle = 2;        ///< 0 does not cycle.
    float timerDuration = 1;          ///< Seconds of a timed run; 0 ends it at once.
    bool startTimer = false;          ///< Set it to start a timed run.
    bool timerInUse = false;
    Timer timer;
    float last_tp = -1, last_tr = -1, last_ts = -1;  ///< `t` as last eased for the position, rotation and scale.
    bool use_separate_interpolation_types = false;   ///< Otherwise the three channels follow `interpolator`.
    bool old_use_separate_interpolation_types = false;
    Interpolator interpolator, interpolator_position, interpolator_rotation, interpolator_scaling;

    static void describe(engine::Describe<TransformInterpolator>& type);

    float GetTPosition() const { return last_tp; }
    float GetTRotation() const { return last_tr; }
    float GetTScaling() const { return last_ts; }

private:
    void on_loaded() override;
    void on_start() override;
    void update() override;

    void share_interpolator();
    void advance();
    void place();
};

}  // namespace zun
