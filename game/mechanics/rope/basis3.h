#pragma once

#include "engine/base/math.h"

namespace game {

/// The frame at a point of a curve.
class Basis3 {
public:
    Basis3(bool do_normalize, engine::Vec3 up, engine::Vec3 forward, engine::Vec3 left) {
        do_normalize ? set_normalized(up, forward, left) : set_not_normalized(up, forward, left);
    }

    /// Its up is normal to the plane through both points and the origin, so a flat curve about the origin has no twist.
    static Basis3 compute_basis_frenet_serret(engine::Vec3 current, engine::Vec3 next) {
        const engine::Vec3 forward = normalized(next - current);
        const engine::Vec3 up = normalized(cross(forward, next + current));
        return {true, up, forward, cross(up, forward)};
    }

    engine::Vec3 up() const { return up_; }
    engine::Vec3 forward() const { return forward_; }
    engine::Vec3 left() const { return left_; }

    void set_normalized(engine::Vec3 up, engine::Vec3 forward, engine::Vec3 left) {
        set_not_normalized(normalized(up), normalized(forward), normalized(left));
    }
    void set_not_normalized(engine::Vec3 up, engine::Vec3 forward, engine::Vec3 left) {
        up_ = up;
        forward_ = forward;
        left_ = left;
    }

private:
    engine::Vec3 up_, forward_, left_;
};

}  // namespace game
