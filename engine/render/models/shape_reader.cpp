/*
 * Reads the size or points of a shape, and its options, from data and hands them to the builders
 * that make the surface. `shape_readers` is the table that ties a key to its read function, and
 * these functions share one signature so that they fit in it. The small helpers at the top and
 * bottom fill in defaults and check ranges, and report a failure on the value that caused it.
 */
#include "engine/render/models/shape_reader.h"

#include <fmt/core.h>

#include "engine/render/models/pillow.h"
#include "engine/render/models/shapes.h"

namespace engine::models {
namespace {

// With 12 sides and a fineness of 2 this gives 24. The limit of 1000 applies to both factors, not
// to their product.
int refined(const Value& part, int count) { return count * count_or(part, "fineness", 1); }
int sides_of(const Value& part, int fallback = 12) { return refined(part, count_or(part, "sides", fallback, 3)); }
// Without `smooth` the path stays as given, whatever the fineness, since more steps on straight
// lines would add nothing.
int curve_steps_of(const Value& part) { return part.find("smooth") ? refined(part, count_or(part, "smooth", 1)) : 1; }
int seed_of(const Value& part) { return count_or(part, "seed", 1, 0); }
bool flag_or(const Value& part, std::string_view key, bool fallback) {
    return part.find(key) ? part[key].as_bool() : fallback;
}

// Checks all three components, for shapes that divide by their size or would collapse.
Vec3 positive(const Value& data) {
    const Vec3 size = data.as_vec3();
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) data.fail("a size must be above 0");
    return size;
}

std::vector<Vec3> path_of(const Value& points, const Value& part) {
    if (points.size() < 2) points.fail("expected at least 2 points");
    std::vector<Vec3> path;
    for (const Value& point : points.items()) path.push_back(point.as_vec3());
    // One step returns the points unchanged.
    return smoothed(path, curve_steps_of(part));
}

std::vector<Vec2> outline_of(const Value& points, const Value& part, bool closed) {
    // A closed outline needs 3 points to enclose an area; an open profile does with 2.
    if (points.size() < (closed ? 3u : 2u)) points.fail(fmt::format("expected at least {} points", closed ? 3 : 2));
    std::vector<Vec3> path;
    // Lifted to z = 0 so that flat outlines can use the same smoothing as paths in space.
    for (const Value& point : points.items()) path.push_back({point.as_vec2().x, point.as_vec2().y, 0});
    std::vector<Vec2> outline;
    for (const Vec3 point : smoothed(path, curve_steps_of(part), closed)) outline.push_back(point.xy());
    return outline;
}

Surface extruded(std::vector<Vec2> outline, const Value& part) {
    return extrusion(std::move(outline), number_or(part, "depth", 0), number_or(part, "round", 0));
}

// The outline function is a template argument, not a parameter, so that each version is a plain
// function that fits the table.
template <auto outline>
Surface read_toothed(const Value& size, const Value& part) {
    // The three numbers are a count and two radii, not lengths along axes. A fractional count is
    // cut off below: 5.9 teeth become 5.
    const auto [teeth, outer, inner] = positive(size);
    if (teeth < 2) size.fail("expected [count, outer radius, inner radius] with a count of at least 2");
    return extruded(outline(static_cast<int>(teeth), outer, inner), part);
}

Surface read_box(const Value& size, const Value& part) {
    const Vec3 sides = positive(size);
    Surface surface = box(sides, number_or(part, "round", 0), count_or(part, "detail", 1));
    if (const float taper = number_or(part, "taper", 1); taper != 1) {
        surface.deform([&](Vec3 p) {
            // Runs from 1 at the bottom to `taper` at the top: with a taper of 0.5 the middle is
            // scaled by 0.75. Height is untouched.
            const float scale = lerp_unclamped(1, taper, p.y / sides.y + 0.5f);
            return Vec3{p.x * scale, p.y, p.z * scale};
        });
    }
    return surface;
}

Surface read_sphere(const Value& size, const Value& part) {
    return sphere(positive(size), sides_of(part), flag_or(part, "half", false));
}

Surface read_capsule(const Value& size, const Value& part) {
    return capsule(size.as_vec2().x, size.as_vec2().y, sides_of(part));
}

Surface read_cylinder(const Value& size, const Value& part) {
    const auto [radius, height] = size.as_vec2();
    // Without `top` the upper radius equals the lower one, so the wall is upright.
    return cylinder(radius, number_or(part, "top", radius), height, number_or(part, "round", 0), sides_of(part));
}

Surface read_cone(const Value& size, const Value& part) {
    const auto [radius, height] = size.as_vec2();
    Surface surface = cylinder(radius, 0, height, 0, sides_of(part));
    // The cylinder is centred on the origin; this lifts the cone to stand on y = 0. A height of 2
    // then spans 0 to 2 instead of -1 to 1.
    surface.transform(Mat4::from_pose({0, height / 2, 0}));
    return surface;
}

Surface read_torus(const Value& size, const Value& part) {
    // `fineness` multiplies the sides around the ring but not `tube_sides`.
    return torus(size.as_vec2().x, size.as_vec2().y, number_or(part, "arc", 360), sides_of(part, 16),
                 count_or(part, "tube_sides", 6, 3));
}

Surface read_lathe(const Value& points, const Value& part) {
    // The profile stays open, as its two ends are not joined to each other.
    return lathe(outline_of(points, part, false), sides_of(part));
}

Surface read_tube(const Value& points, const Value& part) {
    // `radius` may be one number or a list that is blended along the path. Tubes default to 6
    // sides, half as many as other round shapes get from `sides_of`.
    return tube(path_of(points, part), numbers_of(part.at("radius")), sides_of(part, 6), flag_or(part, "caps", true),
                number_or(part, "flatten", 1));
}

Surface read_extrusion(const Value& points, const Value& part) {
    // With the default depth of 0 the result is two flat faces back to back, without walls.
    return extruded(outline_of(points, part, true), part);
}

Surface read_pillow(const Value& points, const Value& part) {
    return pillow(outline_of(points, part, true), number_or(part, "depth", 1));
}

Surface read_rock(const Value& size, const Value& part) {
    // A detail of 0 is allowed and leaves the 20 faces of the basic solid uncut.
    return rock(positive(size), number_or(part, "rough", 0.2f), count_or(part, "detail", 1, 0), seed_of(part));
}

Surface read_leaf(const Value& size, const Value& part) {
    // Options that are not given keep the defaults of `LeafShape`, so these are not repeated here.
    LeafShape shape{size.as_vec2().x, size.as_vec2().y};
    shape.droop = number_or(part, "droop", shape.droop);
    shape.fold = number_or(part, "fold", shape.fold);
    shape.widest = number_or(part, "widest", shape.widest);
    shape.notch = number_or(part, "notch", shape.notch);
    shape.steps = count_or(part, "steps", shape.steps, 2);
    return leaf(shape);
}

Surface read_ribbon(const Value& points, const Value& part) {
    // A zero `side` stands for none, and `ribbon` then finds the sideways direction from the path.
    return ribbon(path_of(points, part), numbers_of(part.at("width")), count_or(part, "across", 1),
                  part.find("side") ? part["side"].as_vec3() : Vec3::zero);
}

Surface read_quad(const Value& size, const Value&) {
    const Vec2 sides = size.as_vec2();
    Surface surface;
    surface.add_grid(1, 1, [&](int column, int row) {
        // Subtracting a half centres the quad: a size of 2 by 4 reaches from (-1, -2) to (1, 2).
        const Vec2 uv{float(column), float(row)}, at = (uv - Vec2::one / 2) * sides;
        return Surface::Vertex{{at.x, at.y, 0}, Vec3::back, uv};
    });
    return surface;
}

Surface read_disc(const Value& size, const Value& part) {
    return disc(size.as_vec2(), sides_of(part, 16), count_or(part, "rings", 1), number_or(part, "rough", 0),
                seed_of(part));
}

Surface read_plane(const Value& size, const Value& part) {
    const Vec2 cells = part.find("cells") ? part["cells"].as_vec2() : Vec2::one;
    // Checked before the cast, which would turn 0.5 into 0 cells. Above 1 the fraction is dropped.
    if (cells.x < 1 || cells.y < 1) part["cells"].fail("a plane has at least one cell each way");
    return plane(size.as_vec2(), static_cast<int>(cells.x), static_cast<int>(cells.y), number_or(part, "focus", 1));
}

}  // namespace

std::span<const ShapeReader> shape_readers() {
    // Static, because the returned span points into it. A row gives the key, its option names and
    // the function, then, where they differ from the defaults, the way gradients run and the flat
    // flag. `fineness` is read by the helpers and is not listed in the rows.
    static const ShapeReader readers[] = {
        {"box", {"round", "detail", "taper"}, read_box},
        {"sphere", {"sides", "half"}, read_sphere},
        {"capsule", {"sides"}, read_capsule},
        {"cylinder", {"sides", "top", "round"}, read_cylinder},
        {"cone", {"sides"}, read_cone},
        {"torus", {"sides", "tube_sides", "arc"}, read_torus},
        {"lathe", {"sides", "smooth"}, read_lathe},
        {"tube", {"radius", "sides", "smooth", "caps", "flatten"}, read_tube, "v"},
        {"extrude", {"depth", "round", "smooth"}, read_extrusion},
        {"pillow", {"depth", "smooth"}, read_pillow},
        {"star", {"depth", "round"}, read_toothed<star_outline>},
        {"gear", {"depth", "round"}, read_toothed<gear_outline>},
        {"rock", {"seed", "rough", "detail"}, read_rock, "y", true},
        {"leaf", {"droop", "fold", "widest", "notch", "steps"}, read_leaf, "v"},
        {"ribbon", {"width", "smooth", "across", "side"}, read_ribbon, "v"},
        {"quad", {}, read_quad},
        {"disc", {"sides", "rings", "rough", "seed"}, read_disc, "out"},
        {"plane", {"cells", "focus"}, read_plane},
    };
    return readers;
}

float number_or(const Value& map, std::string_view key, float fallback) {
    return map.find(key) ? map[key].as_float() : fallback;
}

int count_or(const Value& map, std::string_view key, int fallback, int least) {
    // The fallback is returned unchecked, so it may lie below `least`.
    if (!map.find(key)) return fallback;
    const int count = map[key].as_int();
    if (count < least || count > 1000) map[key].fail(fmt::format("'{}' must be from {} to 1000", key, least));
    return count;
}

std::vector<float> numbers_of(const Value& data) {
    // A value without items is taken as a single number, which gives a list of one.
    if (data.size() == 0) return {data.as_float()};
    std::vector<float> numbers;
    for (const Value& item : data.items()) numbers.push_back(item.as_float());
    return numbers;
}

}  // namespace engine::models
