#pragma once

namespace engine {

/// How a value travels to its next key.
enum class Ease {
    smooth,      ///< Starts and arrives gently.
    linear,      ///< At one speed.
    in,          ///< Gathers speed, like a fall.
    out,         ///< Starts fast and settles.
    back,        ///< Overshoots once, by a tenth.
    spring,      ///< Overshoots by a fifth and wobbles to rest.
    bounce,      ///< Lands like a dropped ball.
    anticipate,  ///< Draws back first, and then leaves fast.
    step,        ///< Stays where it is, and jumps at the key.
    spline,      ///< Flows through its keys without stopping. On its own it is `smooth`.
};

/// The share of the way covered at `t`, which is clamped to 0..1. Exactly 0 and 1 at the ends.
float eased(Ease ease, float t);

}  // namespace engine
