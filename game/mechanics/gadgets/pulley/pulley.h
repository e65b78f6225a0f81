#pragma once

#include <utility>

#include "engine/scene/component.h"

namespace game {

class CCR_Spline_Editor;

/// One rope over two wheels. It lays the rope's nodes out, and maps one number, the share of the free rope that hangs
/// on side A, to the heights of both ends and the turn of both wheels.
class Pulley : public engine::Component {
public:
    /// A wheel, and the rope's nodes on its side from the load upwards.
    struct Bullwheel {
        engine::Ref<engine::Object> bullwheel_go;  ///< Of radius 1 about its x axis. Both wheels have one parent.
        float radius = 1;
        engine::Ref<engine::Object> rope_node_terminal;  ///< The load hangs here. It keeps its height at set-up.
        engine::Ref<engine::Object> rope_node_ext_to_terminal;
        engine::Ref<engine::Object> rope_node_ext;  ///< On the wheel's outer side.
        engine::Ref<engine::Object> rope_node_mid;
        engine::Ref<engine::Object> rope_node_top;
        engine::Ref<engine::Object> rope_node_top_to_other;

        static void describe(engine::Describe<Bullwheel>& type);
    };

    Bullwheel bullwheel_a, bullwheel_b;
    float rope_radius = 1;
    /// How far from the wheel lie the nodes that keep the rope straight.
    float to_other_distance = 0.05f, to_terminal_distance = 0.05f;
    engine::Ref<CCR_Spline_Editor> spline_editor;
    float percentage = 0;  ///< 0..1. `setup` derives it from the heights of the rope's ends.

    static void describe(engine::Describe<Pulley>& type);

    void setup();
    void swap_ab();
    void set_percentage(float share);
    void update_percentage() { set_percentage(percentage); }
    /// `set_percentage` for a physics step, of which a frame may have many: rebuilding the rope is left to the caller.
    void move_to_percentage(float share);

    /// Where the upper line that touches both wheels touches each.
    static std::pair<engine::Vec3, engine::Vec3> outer_tangent_up(engine::Vec3 center_a, float radius_a,
                                                                  engine::Vec3 center_b, float radius_b);

private:
    void on_start() override { setup(); }
    void lay_rope_round(const Bullwheel& wheel, engine::Vec3 outwards, engine::Vec3 touch_point) const;
    void derive_mapping();

    float total_free_rope = 0, starting_free_rope_a = 0, starting_free_rope_b = 0;
    // Set-up leaves both wheels unturned in their parent.
    static constexpr float starting_angle_deg_a = 0, starting_angle_deg_b = 0;
    static constexpr engine::Vec3 rot_axis_a = engine::Vec3::right, rot_axis_b = engine::Vec3::right;
    float angle_deg_per_length_a = 0, angle_deg_per_length_b = 0;
    float zero_a_angle_deg_a = 0, zero_a_angle_deg_b = 0;  ///< At percentage 0.
    float one_a_angle_deg_a = 0, one_a_angle_deg_b = 0;    ///< At percentage 1.
};

}  // namespace game
