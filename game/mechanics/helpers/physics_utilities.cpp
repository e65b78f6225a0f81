/*
 * Works out the velocity that carries a body to a target at a given angle, and sends the body off
 * with it. The routine form waits for the end of the frame, checks that the throw still makes
 * sense, moves the body, and then hands over to the immediate form.
 */
#include "game/mechanics/helpers/physics_utilities.h"

#include <cmath>

#include "engine/physics/queries.h"
#include "game/mechanics/projectiles/ball_rock.h"
#include "game/mechanics/projectiles/ball_rock_manager.h"

namespace game::Physics_Utilities {

using engine::Object;
using engine::Ref;
using engine::Rigidbody;
using engine::Vec3;

Vec3 compute_launch_velocity(Vec3 start, Vec3 end, float up_angle_deg, Vec3 gravity) {
    const Vec3 way = end - start;
    const Vec3 level_way{way.x, 0, way.z};
    const float range = length(level_way);
    const float angle = engine::radians(up_angle_deg);
    const float cosine = std::cos(angle);

    // Solves the parabola through both points for its speed. With range 10, equal heights, 45
    // degrees and gravity.y of -10, this is 10 * 100 / (10 * 1 - 0) = 100, so the speed is 10.
    const float speed_squared =
        -gravity.y * range * range / (range * std::sin(2 * angle) - 2 * way.y * cosine * cosine);
    const Vec3 velocity = std::sqrt(speed_squared) * (std::sin(angle) * Vec3::up + cosine * normalized(level_way));
    // A target on or above the line of the launch angle makes the divisor zero or negative, and
    // the root infinite or NaN. With range 10 and a height of 12 at 45 degrees, the divisor is 10
    // - 12 = -2.
    return is_finite(velocity) ? velocity : Vec3::zero;
}

void launch(Rigidbody& projectile, const Object& target, float up_angle_deg) {
    Vec3 gravity = engine::gravity;
    if (const auto rock = projectile.object().get<Ball_Rock>(); rock && rock->manager) {
        // The arc fits only the gravity it was computed with, so a rock under its manager's
        // gravity needs that one here.
        if (rock->useFakeGravity) gravity = rock->manager->fakeGravity;
        rock->set_free(true);
    } else {
        projectile.kinematic = false;
        projectile.use_gravity = true;
    }
    projectile.velocity =
        compute_launch_velocity(projectile.object().position(), target.position(), up_angle_deg, gravity);
}

engine::Routine launch(Ref<Rigidbody> projectile, Ref<Object> target, float up_angle_deg,
                       Vec3 initial_local_displacement, Ref<Object> world) {
    if (!projectile) co_return;
    const auto rock = projectile->object().get<Ball_Rock>();
    // A recalled rock still exists, so its handle alone would not show the recall; a count that
    // changed during the wait does.
    const int use = rock ? rock->use_count : 0;

    co_await engine::end_of_frame();
    if (!projectile || !target || (rock && rock->use_count != use)) co_return;

    Object& body = projectile->object();
    // The displacement is in the space of the old parent, so it must come before set_parent(). The
    // launch comes last because it reads the position that the body has by then.
    body.set_local_position(body.local_position() + initial_local_displacement);
    body.set_parent(world);
    launch(*projectile, *target, up_angle_deg);
}

void launch_routine(engine::Component& host, Ref<Rigidbody> projectile, Ref<Object> target, float up_angle_deg,
                    Vec3 initial_local_displacement, Ref<Object> world) {
    host.start_routine(launch(projectile, target, up_angle_deg, initial_local_displacement, world));
}

}  // namespace game::Physics_Utilities
