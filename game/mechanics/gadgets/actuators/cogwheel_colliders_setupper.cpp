/*
 * Builds a compound collider for a toothed wheel from a few dimensions. derive_values must run
 * first, since shape_body and shape_cog both rely on the angles and the tooth width it computes.
 * setup builds or updates the whole set, while on_start does so only when there is no body
 * collider yet.
 */
#include "game/mechanics/gadgets/actuators/cogwheel_colliders_setupper.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/mesh.h"
#include "engine/scene/describe.h"
#include "morlinx/core/scene/game_object_extensions.h"

namespace game {

namespace {

// The negated sine matches a yaw about the up axis, so a box turned by the same angle has its
// local x axis pointing outwards.
engine::Vec3 direction_at(float angle) {
    return {std::cos(engine::radians(angle)), 0, -std::sin(engine::radians(angle))};
}

}  // namespace

void Cogwheel_Colliders_Setupper::describe(engine::Describe<Cogwheel_Colliders_Setupper>& type) {
    using Self = Cogwheel_Colliders_Setupper;
    type.field("height", &Self::height).in("cm").at_least(0);
    type.field("in_radius", &Self::in_radius).in("cm").at_least(0);
    type.field("out_radius", &Self::out_radius).in("cm").at_least(0);
    type.field("start_angle_deg", &Self::start_angle_deg).in("°");
    type.field("cogs_number", &Self::cogs_number).at_least(2);
    type.field("cogs_percentage", &Self::cogs_percentage).range(0, 1);
    type.field("cogs_colliders", &Self::cogs_colliders);
    type.field("body_collider", &Self::body_collider);
    type.property("couldnt_clean", &Self::couldnt_clean);
    type.property("has_cleaned", &Self::has_cleaned);
    type.method("setup", &Self::setup);
    type.method("clear", &Self::clear);
    type.method("destroy_all_children", &Self::destroy_all_children);
}
ENGINE_TYPE(Cogwheel_Colliders_Setupper);

void Cogwheel_Colliders_Setupper::on_start() {
    if (!body_collider) return setup();
    // With a body already present, only its mesh is rebuilt, from freshly derived values; the
    // tooth boxes stay as they are.
    derive_values();
    shape_body();
}

void Cogwheel_Colliders_Setupper::setup() {
    derive_values();
    if (!body_collider) {
        body_collider = engine::create_object("Inner Body Mesh Collider", object())->add<engine::MeshCollider>();
    }
    body_collider->object().set_layer(object().layer());
    shape_body();
    // The list only grows here, and its new entries are empty until shape_cog creates their
    // objects.
    if (std::ssize(cogs_colliders) < cogs_number) cogs_colliders.resize(static_cast<std::size_t>(cogs_number));
    for (int index = 0; index < cogs_number; ++index) shape_cog(index);
    has_cleaned = false;
}

void Cogwheel_Colliders_Setupper::clear() {
    for (const auto& cog : cogs_colliders) {
        couldnt_clean = !cog;
        // Returning here leaves the body and the list in place, and has_cleaned unchanged.
        if (couldnt_clean) return;
        engine::destroy_now(cog->object());
    }
    if (body_collider) engine::destroy_now(body_collider->object());
    cogs_colliders.clear();
    cylindrical_mesh.reset();
    has_cleaned = true;
}

void Cogwheel_Colliders_Setupper::destroy_all_children() { zun::GameObjectExtensions::DestroyAllChildren(object()); }

void Cogwheel_Colliders_Setupper::derive_values() {
    // A single tooth would give the prism only two corners, which enclose no volume.
    if (cogs_number < 2) throw std::invalid_argument("a cogwheel needs at least 2 teeth");
    // One pitch is a tooth plus the gap after it. With 8 teeth and a share of 0.5 it is 45
    // degrees, split into 22.5 and 22.5.
    const float pitch = 2 * engine::pi / static_cast<float>(cogs_number);
    cog_angle_rad = pitch * cogs_percentage;
    half_cog_angle_rad = cog_angle_rad / 2;
    blank_angle_rad = pitch * (1 - cogs_percentage);
    cog_angle_deg = engine::degrees(cog_angle_rad);
    blank_angle_deg = engine::degrees(blank_angle_rad);
    // The width at which the box's inner face, lying at in_radius, exactly spans the tooth's
    // angle. For a radius of 1 and a half angle of 11.25 degrees it is about 0.398.
    cog_side = 2 * in_radius * std::tan(half_cog_angle_rad);
}

void Cogwheel_Colliders_Setupper::shape_body() {
    cylindrical_mesh = std::make_shared<engine::Mesh>(build_prism());
    body_collider->mesh = cylindrical_mesh;
    body_collider->convex = true;
}

void Cogwheel_Colliders_Setupper::shape_cog(int index) {
    auto& cog = cogs_colliders[static_cast<std::size_t>(index)];
    if (!cog)
        cog = engine::create_object(fmt::format("Cog Collider {:02}", index), object())->add<engine::BoxCollider>();
    const float angle = start_angle_deg + (cog_angle_deg + blank_angle_deg) * static_cast<float>(index);
    cog->size = {out_radius - in_radius, height, cog_side};
    cog->object().set_layer(object().layer());
    cog->object().set_local_euler({0, angle, 0});
    // Halfway between root and tip, so a box as long as their difference reaches from in_radius to
    // out_radius.
    cog->object().set_local_position(direction_at(angle) * ((in_radius + out_radius) / 2));
}

engine::Mesh Cogwheel_Colliders_Setupper::build_prism() const {
    // The distance to the inner corners of a tooth's box, slightly more than in_radius, so that
    // the prism's edges meet the boxes.
    const float radius = std::hypot(in_radius, cog_side / 2);
    const engine::Vec3 half_height{0, height / 2, 0};
    const auto corners = static_cast<std::uint32_t>(2 * cogs_number);
    // Two corners per tooth, with an upper and a lower vertex for each, then the two cap centres.
    // For 8 teeth that is 16 corners, ring vertices 0 to 31, top 32 and bottom 33.
    const std::uint32_t top = 2 * corners, bottom = top + 1;

    std::vector<engine::Vec3> positions;
    engine::Mesh::Indices indices;
    float angle = start_angle_deg + cog_angle_deg / 2;
    for (std::uint32_t corner = 0; corner < corners; ++corner) {
        positions.push_back(direction_at(angle) * radius + half_height);
        positions.push_back(direction_at(angle) * radius - half_height);
        // The walk starts at the far edge of the first tooth, so a gap follows even corners and a
        // tooth follows odd ones: 11.25, 33.75, 56.25 degrees and so on for 8 equal teeth.
        angle += corner % 2 == 0 ? blank_angle_deg : cog_angle_deg;

        // Adding corners before taking 1 away keeps the unsigned value from wrapping at corner 0,
        // whose predecessor is the last corner: 2 * 15 = 30 for 16 corners.
        const std::uint32_t here = 2 * corner, before = 2 * ((corner + corners - 1) % corners);
        indices.insert(indices.end(), {top, before, here, bottom, before + 1, here + 1});
        indices.insert(indices.end(), {before, before + 1, here + 1, here + 1, here, before});
    }
    // The centres go in last, to match the indices top and bottom already used by the triangles.
    positions.insert(positions.end(), {half_height, -half_height});

    engine::Mesh prism;
    prism.set_positions(std::move(positions));
    prism.set_triangles(std::move(indices));
    return prism;
}

}  // namespace game
