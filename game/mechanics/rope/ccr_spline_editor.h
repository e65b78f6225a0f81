#pragma once

// Holds CCR_Indexed_Point and CCR_Spline_Editor.

#include <array>
#include <string>

#include "engine/base/color.h"
#include "game/mechanics/rope/centripetal_cm_spline.h"
#include "game/mechanics/rope/wire_builder.h"

namespace game {

/// Marks its object as a control point of the rope above it.
class CCR_Indexed_Point : public engine::Component {
public:
    int index = -1;  ///< Its place along the rope, once that is built.

    static void describe(engine::Describe<CCR_Indexed_Point>& type);
};

/// A rope through the marked objects below it, in their order. Building it renames them.
///
/// The rope's mesh becomes this object's sibling, so leave this object at its parent's origin.
class CCR_Spline_Editor : public engine::Component {
public:
    engine::Ref<CentripetalCMSpline3> ccm_spline3;  ///< The one on its own object.
    float terminal_points_distance = 0.1f;          ///< From each end to the point beyond it that shapes it.
    bool show_control_points = false;
    float control_points_gizmo_radius = 0.5f;
    float spline_density_for_sdf = 100;  ///< Samples a unit, in the wire's `Points_Sequence`.
    engine::Color line_color = engine::Color::black, control_points_color = engine::Color::white;
    engine::Color control_points_color_selected = engine::Color::cyan;  ///< Of the last, after which points are added.
    float radius = 0.3f;
    std::shared_ptr<engine::Material> mesh_material;
    std::string asset_postfix;         ///< Ends the name of the mesh.
    engine::Ref<engine::Object> wire;  ///< Carries the mesh. It is created on demand.
    bool allow_null_splines = false;   ///< Otherwise fewer than two control points bring on a `reset`.

    static void describe(engine::Describe<CCR_Spline_Editor>& type);

    /// Samples the spline anew, and builds the mesh.
    void RecreatePath();
    /// The mesh alone, from the samples there are.
    void build();
    float spline_length() const { return ccm_spline3->length(); }

    /// Replaces the control points by two default ones, or with `allow_null_splines` by none.
    void reset();
    engine::Ref<engine::Object> add_point(engine::Vec3 world_position);
    void remove_last_point();
    void remove_all_points();
    int control_points_count() const { return static_cast<int>(control_points().size()); }
    /// In the world. Zero, with `error` set, when there is none.
    engine::Vec3 get_last_control_point_pos(bool& error) const;
    void init_terminal_points();

private:
    using Points = std::vector<engine::Ref<CCR_Indexed_Point>>;

    void on_create() override;
    void on_enable() override;
    void on_draw_gizmos() override;
    Points control_points() const { return object().get_all_in_children<CCR_Indexed_Point>(); }
    void hand_to_spline(const Points& points);
    void keep_dense_samples();

    WireBuilder wire_builder;
    std::array<engine::Ref<engine::Object>, 2> terminal_points;
};

}  // namespace game
