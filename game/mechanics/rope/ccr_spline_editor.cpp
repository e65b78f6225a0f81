/*
 * Turns the marked children of an object into a spline, dense samples and a tube mesh.
 * RecreatePath drives it: the control points, with a terminal point beyond each end, go to the
 * CentripetalCMSpline3, which is sampled twice, once for the wire's Points_Sequence and once for
 * the mesh. The children are the record of the control points and are looked up afresh at each
 * use. Adding, removing or resetting points changes only those objects; the spline and the mesh
 * follow at the next RecreatePath.
 */
#include "game/mechanics/rope/ccr_spline_editor.h"

#include "engine/render/gizmos.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/mechanics/rope/points_sequence.h"

namespace game {

namespace {

using engine::Vec3;

constexpr int vertices_around = 8;

/// `distance` beyond the first point, away from the next one that lies elsewhere.
template <class Iterator>
Vec3 beyond(Iterator first, Iterator last, float distance) {
    const Vec3 end = (*first)->object().position();
    Vec3 outwards;
    // The first turn compares the point with itself and gives zero, so the loop moves on to the
    // next. With points at 0, 0 and 2 along x and a distance of 0.1, the result is -0.1. If all
    // points coincide, the end itself is returned, and the spline later drops it as a repeat.
    for (; first != last && outwards == Vec3::zero; ++first) outwards = normalized(end - (*first)->object().position());
    return end + outwards * distance;
}

}  // namespace

void CCR_Indexed_Point::describe(engine::Describe<CCR_Indexed_Point>& type) {
    type.property("index", &CCR_Indexed_Point::index);
}
ENGINE_TYPE(CCR_Indexed_Point);

void CCR_Spline_Editor::describe(engine::Describe<CCR_Spline_Editor>& type) {
    using Self = CCR_Spline_Editor;
    type.field("terminal_points_distance", &Self::terminal_points_distance).in("cm").at_least(0);
    type.field("show_control_points", &Self::show_control_points);
    type.field("control_points_gizmo_radius", &Self::control_points_gizmo_radius).in("cm").at_least(0);
    type.field("spline_density_for_sdf", &Self::spline_density_for_sdf).in("/cm").above(0);
    type.field("line_color", &Self::line_color);
    type.field("control_points_color", &Self::control_points_color);
    type.field("control_points_color_selected", &Self::control_points_color_selected);
    type.field("radius", &Self::radius).in("cm").at_least(0);
    type.field("mesh_material", &Self::mesh_material);
    type.field("asset_postfix", &Self::asset_postfix);
    type.field("wire", &Self::wire);
    type.field("allow_null_splines", &Self::allow_null_splines);
    type.property("control_points_count", &Self::control_points_count);
    type.method("RecreatePath", &Self::RecreatePath);
    type.method("reset", &Self::reset);
    type.method("add_point", &Self::add_point);
    type.method("remove_last_point", &Self::remove_last_point);
    type.method("remove_all_points", &Self::remove_all_points);
}
ENGINE_TYPE(CCR_Spline_Editor);

void CCR_Spline_Editor::on_create() {
    ccm_spline3 = object().get<CentripetalCMSpline3>();
    init_terminal_points();
}

void CCR_Spline_Editor::on_enable() {
    // In data the points are only the marked children: the spline hears of them here.
    if (control_points_count() <= 1) reset();
    RecreatePath();
}

void CCR_Spline_Editor::RecreatePath() {
    if (control_points_count() < 2 && !allow_null_splines) reset();
    hand_to_spline(control_points());
    keep_dense_samples();
    // The dense pass has overwritten the spline's samples and length, so they are computed again
    // at its own density before build reads them.
    ccm_spline3->compute_CentripetalCatmulRom();
    build();
}

void CCR_Spline_Editor::hand_to_spline(const Points& points) {
    auto& spline = ccm_spline3->points;
    spline.clear();
    // With fewer than two points the spline stays empty, and the mesh built from it has no rings.
    if (points.size() < 2) return;

    init_terminal_points();
    terminal_points[0]->set_position(beyond(points.begin(), points.end(), terminal_points_distance));
    terminal_points[1]->set_position(beyond(points.rbegin(), points.rend(), terminal_points_distance));
    spline.push_back(terminal_points[0]);
    for (int index = 0; const auto& point : points) {
        point->index = index++;
        point->object().set_name(fmt::format("{}_p{}", object().name(), point->index));
        spline.emplace_back(point->object());
    }
    spline.push_back(terminal_points[1]);
}

void CCR_Spline_Editor::keep_dense_samples() {
    // The density is swapped in for one computation and then put back. The spline consults it only
    // while its amountOfPoints is 0.
    const float density = std::exchange(ccm_spline3->points_density, spline_density_for_sdf);
    ccm_spline3->compute_CentripetalCatmulRom();
    ccm_spline3->points_density = density;

    if (!wire) wire = engine::create_object("wire_mesh");
    auto sequence = wire->get<Points_Sequence>();
    if (!sequence) sequence = wire->add<Points_Sequence>();
    sequence->assign_points(ccm_spline3->spline_points, ccm_spline3->spline_bases);
    sequence->radius = radius;
}

void CCR_Spline_Editor::build() {
    // Build creates the wire if it is empty and gives it a renderer with a mesh, on which the
    // naming below relies. It throws when there are samples without frames, so the spline needs
    // force_points_on_terminal_control_point.
    wire_builder.Build(ccm_spline3->spline_points, ccm_spline3->spline_bases, 1, vertices_around, radius, wire,
                       mesh_material);
    wire->get<engine::MeshRenderer>()->mesh->name = wire->name() + asset_postfix;
    if (wire->parent() != object().parent()) wire->set_parent(object().parent(), engine::Keep::local_pose);
}

void CCR_Spline_Editor::reset() {
    remove_all_points();
    if (allow_null_splines) return;
    add_point({1, 1, 1});
    add_point({0, 1, 1});
}

engine::Ref<engine::Object> CCR_Spline_Editor::add_point(Vec3 world_position) {
    // The count is taken before the new object is marked, so the third point's name ends in _p02
    // until RecreatePath changes that to _p2.
    const auto point =
        engine::create_object(fmt::format("{}_p{:02}", object().name(), control_points_count()), object());
    point->set_position(world_position);
    point->add<CCR_Indexed_Point>();
    return point;
}

void CCR_Spline_Editor::remove_last_point() {
    const Points points = control_points();
    if (!points.empty()) engine::destroy_now(points.back()->object());
}

void CCR_Spline_Editor::remove_all_points() {
    // The loop runs over its own list, which destroying objects does not shorten. The test passes
    // over an entry that has become empty by its turn.
    for (const auto& point : control_points()) {
        if (point) engine::destroy_now(point->object());
    }
}

Vec3 CCR_Spline_Editor::get_last_control_point_pos(bool& error) const {
    const Points points = control_points();
    error = points.empty();
    return error ? Vec3::zero : points.back()->object().position();
}

void CCR_Spline_Editor::init_terminal_points() {
    for (std::size_t i = 0; i < terminal_points.size(); ++i) {
        // Only empty places are filled, so a repeated call creates nothing new. These children
        // carry no CCR_Indexed_Point, which keeps them out of control_points.
        if (!terminal_points[i])
            terminal_points[i] = engine::create_object(fmt::format("terminal_point_{}", i), object());
    }
}

void CCR_Spline_Editor::on_draw_gizmos() {
    namespace gizmos = engine::gizmos;
    if (!show_control_points) return;
    const Points points = control_points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 position = points[i]->object().position();
        gizmos::color = i + 1 == points.size() ? control_points_color_selected : control_points_color;
        gizmos::sphere(position, control_points_gizmo_radius);
        gizmos::color = line_color;
        if (i > 0) gizmos::line(points[i - 1]->object().position(), position);
    }
}

}  // namespace game
