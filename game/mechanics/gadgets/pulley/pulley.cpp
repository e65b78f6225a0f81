/*
 * Lays one rope over two wheels and then moves it by a single number. Set-up turns the wheels into
 * line, places the rope's nodes around them, and works out from the heights of the two ends how
 * much rope hangs free and how far the wheels turn. Later moves rely on those stored figures, so
 * set-up must run first, and again after a radius or a wheel's place changes. Rebuilding the
 * rope's path is a separate, last step through the spline editor.
 */
#include "game/mechanics/gadgets/pulley/pulley.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "game/mechanics/rope/ccr_spline_editor.h"

namespace game {

namespace {

using engine::Vec3;

Vec3 level_direction(Vec3 from, Vec3 to) { return normalized(Vec3{to.x - from.x, 0, to.z - from.z}); }

void place_towards(engine::Object& node, Vec3 from, Vec3 towards, float distance) {
    node.set_position(from + normalized(towards - from) * distance);
}

/// The height of the rope's end when none of the free rope is on this side.
float highest_end(const Pulley::Bullwheel& wheel) {
    return wheel.rope_node_ext_to_terminal->position().y - wheel.radius;
}

void let_down(const Pulley::Bullwheel& wheel, float free_rope) {
    Vec3 end = wheel.rope_node_terminal->position();
    // The height is measured from a node that moves leave in place, so repeated calls do not add
    // up.
    end.y = highest_end(wheel) - free_rope;
    wheel.rope_node_terminal->set_position(end);
}

}  // namespace

void Pulley::Bullwheel::describe(engine::Describe<Bullwheel>& type) {
    type.field("bullwheel_go", &Bullwheel::bullwheel_go);
    type.field("radius", &Bullwheel::radius);
    type.field("rope_node_terminal", &Bullwheel::rope_node_terminal);
    type.field("rope_node_ext_to_terminal", &Bullwheel::rope_node_ext_to_terminal);
    type.field("rope_node_ext", &Bullwheel::rope_node_ext);
    type.field("rope_node_mid", &Bullwheel::rope_node_mid);
    type.field("rope_node_top", &Bullwheel::rope_node_top);
    type.field("rope_node_top_to_other", &Bullwheel::rope_node_top_to_other);
}

void Pulley::describe(engine::Describe<Pulley>& type) {
    type.field("bullwheel_a", &Pulley::bullwheel_a);
    type.field("bullwheel_b", &Pulley::bullwheel_b);
    type.field("rope_radius", &Pulley::rope_radius).in("cm").at_least(0);
    type.field("to_other_distance", &Pulley::to_other_distance).in("cm").at_least(0);
    type.field("to_terminal_distance", &Pulley::to_terminal_distance).in("cm").at_least(0);
    type.field("spline_editor", &Pulley::spline_editor);
    type.field("percentage", &Pulley::percentage).range(0, 1);
    type.property("total_free_rope", &Pulley::total_free_rope);
    type.method("setup", &Pulley::setup);
    type.method("swap_ab", &Pulley::swap_ab);
    type.method("set_percentage", &Pulley::set_percentage);
    type.method("update_percentage", &Pulley::update_percentage);
}
ENGINE_TYPE(Pulley);

void Pulley::setup() {
    // The centres are read before the shared parent is turned, because turning it carries both
    // wheels along; the loop below puts them back.
    const Vec3 center_a = bullwheel_a.bullwheel_go->position(), center_b = bullwheel_b.bullwheel_go->position();
    const Vec3 a_to_b = level_direction(center_a, center_b);
    bullwheel_a.bullwheel_go->parent()->set_rotation(engine::Quat::look_rotation(a_to_b));
    for (const auto& [wheel, center] : {std::pair{&bullwheel_a, center_a}, {&bullwheel_b, center_b}}) {
        engine::Object& disc = *wheel->bullwheel_go;
        disc.set_local_rotation({});
        disc.set_position(center);
        disc.set_local_scale({disc.local_scale().x, wheel->radius, wheel->radius});
    }

    const auto [touch_a, touch_b] = outer_tangent_up(center_a, bullwheel_a.radius, center_b, bullwheel_b.radius);
    lay_rope_round(bullwheel_a, -a_to_b, touch_a);
    lay_rope_round(bullwheel_b, a_to_b, touch_b);
    const Vec3 top_a = bullwheel_a.rope_node_top->position(), top_b = bullwheel_b.rope_node_top->position();
    place_towards(*bullwheel_a.rope_node_top_to_other, top_a, top_b, to_other_distance);
    place_towards(*bullwheel_b.rope_node_top_to_other, top_b, top_a, to_other_distance);

    // This reads the heights of the nodes just laid, so it has to follow both calls that lay the
    // rope.
    derive_mapping();
    spline_editor->radius = rope_radius;
    spline_editor->RecreatePath();
}

void Pulley::lay_rope_round(const Bullwheel& wheel, Vec3 outwards, Vec3 touch_point) const {
    const Vec3 center = wheel.bullwheel_go->position();
    const float reach = wheel.radius + rope_radius;
    const Vec3 side = center + outwards * reach;
    const Vec3 end{side.x, wheel.rope_node_terminal->position().y, side.z};
    wheel.rope_node_ext->set_position(side);
    wheel.rope_node_terminal->set_position(end);
    // The touch point is on the wheel's surface, and the longer reach moves it out to the rope's
    // centre line. The top node comes before the middle one, which is aimed at the midpoint
    // between side and top and so lands halfway round the arc.
    place_towards(*wheel.rope_node_top, center, touch_point, reach);
    place_towards(*wheel.rope_node_mid, center, (side + wheel.rope_node_top->position()) / 2, reach);
    place_towards(*wheel.rope_node_ext_to_terminal, side, end, to_terminal_distance);
}

void Pulley::derive_mapping() {
    starting_free_rope_a = highest_end(bullwheel_a) - bullwheel_a.rope_node_terminal->position().y;
    starting_free_rope_b = highest_end(bullwheel_b) - bullwheel_b.rope_node_terminal->position().y;
    total_free_rope = starting_free_rope_a + starting_free_rope_b;
    // With 3 hanging at A and 1 at B, the total is 4 and the percentage 0.75. Without free rope it
    // is 0, which avoids dividing by zero.
    percentage = total_free_rope != 0 ? starting_free_rope_a / total_free_rope : 0;

    angle_deg_per_length_a = engine::degrees(1 / bullwheel_a.radius);
    angle_deg_per_length_b = engine::degrees(1 / bullwheel_b.radius);
    // Rope of length L turns a wheel by L / radius radians. At percentage 0 side A has given up
    // its free rope, and at 1 it has gained B's, hence the opposite signs. With radius 1 and 3 and
    // 1 hanging, the angles are about 172° and -57°; blended at 0.75 they give 0°, the turn set-up
    // leaves, so the first move starts without a jump.
    zero_a_angle_deg_a = starting_angle_deg_a + angle_deg_per_length_a * starting_free_rope_a;
    one_a_angle_deg_a = starting_angle_deg_a - angle_deg_per_length_a * starting_free_rope_b;
    zero_a_angle_deg_b = starting_angle_deg_b + angle_deg_per_length_b * starting_free_rope_a;
    one_a_angle_deg_b = starting_angle_deg_b - angle_deg_per_length_b * starting_free_rope_b;
}

void Pulley::swap_ab() {
    std::swap(bullwheel_a, bullwheel_b);
    setup();
}

void Pulley::set_percentage(float share) {
    move_to_percentage(share);
    spline_editor->RecreatePath();
}

void Pulley::move_to_percentage(float share) {
    let_down(bullwheel_a, total_free_rope * share);
    let_down(bullwheel_b, total_free_rope * (1 - share));
    bullwheel_a.bullwheel_go->set_local_rotation(
        engine::Quat::from_angle_axis(engine::lerp(zero_a_angle_deg_a, one_a_angle_deg_a, share), rot_axis_a));
    bullwheel_b.bullwheel_go->set_local_rotation(
        engine::Quat::from_angle_axis(engine::lerp(zero_a_angle_deg_b, one_a_angle_deg_b, share), rot_axis_b));
    percentage = share;
}

std::pair<Vec3, Vec3> Pulley::outer_tangent_up(Vec3 center_a, float radius_a, Vec3 center_b, float radius_b) {
    const Vec3 across = level_direction(center_a, center_b), between = center_b - center_a;
    const float slope = std::atan2(between.y, dot(between, across));
    // With level centres 6 apart and radii 1 and 4, asin(3 / 6) adds 30° to the upright 90°, so
    // the normal leans away from the larger wheel. Equal radii add nothing. The clamp keeps asin
    // defined when one circle lies inside the other.
    const float widening = std::asin(engine::clamp((radius_b - radius_a) / length(between), -1, 1));
    const float angle = engine::pi / 2 + slope + widening;
    const Vec3 normal = across * std::cos(angle) + Vec3::up * std::sin(angle);
    return {center_a + normal * radius_a, center_b + normal * radius_b};
}

}  // namespace game
