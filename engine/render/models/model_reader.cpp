/*
 * Builds a mesh from a model's description by walking its tree of parts. read_whole() finds the
 * model and its palette, and read_parts() joins its parts in order. read_part() has each made by
 * read_shape(), or by read_assembly() for a group or another model, which leads back to
 * read_parts(). What a part takes from around it travels down in a Scope, while finished surfaces
 * travel up and are bent, placed and copied on the way.
 */
#include "engine/render/models/model_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/base/yaml.h"
#include "engine/render/models/copies.h"
#include "engine/render/models/palette.h"
#include "engine/render/models/shape_reader.h"
#include "engine/render/models/shapes.h"

namespace engine::models {
namespace {

/// A group hands these down to its shapes.
constexpr std::string_view inherited_keys[] = {"color", "along", "mottle", "flat",  "two_sided",
                                               "sway",  "glow",  "slot",   "sides", "fineness"};
// These act once, on the part that has them. Handed down, a group's `at` would move its shapes
// twice.
constexpr std::string_view common_keys[] = {"at",     "turn",   "scale",   "bend",   "lumpy",  "hills",
                                            "spots",  "tint",   "uv",      "ground", "repeat", "ring",
                                            "mirror", "places", "scatter", "vary",   "wobble", "on_ground"};
// Ends the recursion of a model that names itself, directly or through others.
constexpr int deepest_nesting = 32;

/// What a part takes from around it.
struct Scope {
    const Palette& palette;
    // Shared by a model and its groups, and grown as parts are read, so a part can rest only on
    // ground from an earlier one.
    Surface& ground;
    Value defaults;
    int depth = 0;
};

bool is_set(const Value& part, std::string_view key) { return part.find(key) && part[key].as_bool(); }

void check_keys(const Value& part, std::vector<std::string_view> known) {
    known.insert(known.end(), std::begin(inherited_keys), std::end(inherited_keys));
    known.insert(known.end(), std::begin(common_keys), std::end(common_keys));
    for (const auto& [key, value] : part.entries()) {
        if (std::ranges::find(known, key) == known.end()) value.fail("unknown key '" + key + "'" + suggest(key, known));
    }
}

Mat4 pose_of(const Value& part) {
    return Mat4::from_pose(part.find("at") ? part["at"].as_vec3() : Vec3::zero, turn_of(part["turn"]),
                           part.find("scale") ? part["scale"].as_vec3() : Vec3::one);
}

/// For each vertex, how far along the surface it is, from 0 to 1.
std::vector<float> progress(const Surface& surface, const Value& along, Quat turn) {
    const std::string way = along.as_text();
    std::vector<float> result;
    for (const auto& vertex : surface.vertices) {
        // The normals are turned here because the shape is coloured before it is placed; "up" thus
        // means up after the part's own turn.
        if (way == "up")
            result.push_back((turn * vertex.normal).y / 2 + 0.5f);
        else if (way == "out")
            result.push_back(std::hypot(vertex.position.x, vertex.position.z));
        else if (way == "u" || way == "v")
            result.push_back(vertex.uv[way == "v"]);
        else if (way == "x" || way == "y" || way == "z")
            result.push_back(vertex.position[axis_of(along)]);
        else
            along.fail("expected x, y, z, out, u, v or up");
    }
    // "up" keeps its fixed scale, where a level floor is 1 throughout. The other ways stretch over
    // the surface's own extent: with x from -2 to 2, a vertex at 1 gets 0.75. An empty list has no
    // least or greatest value to ask for.
    if (way == "up" || result.empty()) return result;
    const auto [low, high] = std::ranges::minmax(result);
    for (float& t : result) t = inverse_lerp(low, high, t);
    return result;
}

/// How strongly a hill or a spot acts at a point: 1 on its plateau, easing to 0 at its radius.
struct Patch {
    // Measured on the ground, so the second number of each is along z.
    Vec2 center, radius;
    // A fraction of the radius, not a distance.
    float plateau;

    explicit Patch(const Value& data)
        : center(data.at("at").as_vec2()),
          radius(data.at("radius").as_vec2()),
          plateau(number_or(data, "plateau", 0)) {}

    float weight_at(Vec3 p) const {
        // 0 at the centre and 1 on the edge of the ellipse. With radius 10 and plateau 0.5, the
        // easing starts 5 away and is half done at 7.5.
        const float away = std::hypot((p.x - center.x) / radius.x, (p.z - center.y) / radius.y);
        // The cap keeps a plateau of 1 from leaving no width to ease over.
        return smooth_step(1, 0, inverse_lerp(std::min(plateau, 0.999f), 1, away));
    }
};

void reshape(Surface& surface, const Value& part) {
    const Bounds bounds = surface.bounds();
    if (const float amount = number_or(part, "lumpy", 0); amount != 0) {
        // The grain shrinks as the amount grows, so higher lumps are also broader.
        surface.deform([&, grain = 0.25f / amount](Vec3 p) {
            return p + Vec3{noise(p * grain, 1), noise(p * grain, 2), noise(p * grain, 3)} * amount;
        });
    }
    if (const float angle = radians(number_or(part, "bend", 0)); angle != 0 && bounds.size.y > 0) {
        // Rolls the y axis onto an arc of the same length, towards positive x. A height of 2 bent
        // by 90 degrees gives a radius of 1.27, and the top of the axis lands at x 1.27, y 1.27.
        // Points at y 0 stay put. A zero angle or height is kept out above, as either would break
        // the division.
        surface.deform([radius = bounds.size.y / angle](Vec3 p) {
            return Vec3{radius - (radius - p.x) * std::cos(p.y / radius), (radius - p.x) * std::sin(p.y / radius), p.z};
        });
    }
}

void raise_hills(Surface& surface, const Value& data) {
    std::vector<std::pair<Patch, float>> hills;
    for (const Value& hill : data.items()) {
        hill.allow_keys({"at", "radius", "plateau", "height"});
        hills.emplace_back(Patch(hill), hill.at("height").as_float());
    }
    if (hills.empty()) return;
    surface.deform([&](Vec3 p) {
        // Overlapping hills add up. Raising y does not disturb the later weights, which look only
        // at x and z.
        for (const auto& [patch, height] : hills) p.y += height * patch.weight_at(p);
        return p;
    });
}

// Later spots cover earlier ones. The paint's alpha is its strength, and the vertex keeps its own
// alpha. Colour is held at vertices, so a spot that falls between them does not show.
void paint_spots(Surface& surface, const Value& spots, const Palette& palette) {
    for (const Value& spot : spots.items()) {
        spot.allow_keys({"at", "radius", "plateau", "color"});
        const Patch patch(spot);
        const Color paint = palette.read(spot.at("color")).front();
        for (auto& vertex : surface.vertices) {
            vertex.color =
                lerp(vertex.color, paint.with_alpha(vertex.color.a), patch.weight_at(vertex.position) * paint.a);
        }
    }
}

void mottle(Surface& surface, float amount) {
    for (auto& vertex : surface.vertices) {
        // A facet's corners share a normal, so facets come out as patches and a smooth surface as clouds.
        vertex.color = shaded(vertex.color, 1 + amount * noise(vertex.normal * 4.3f + vertex.position * 0.13f));
    }
}

// Looks along one axis and uses the other two: z and y from x, x and z from y, x and y from z.
// With rect [-1, 0, 2, 4], a vertex at x 0, y 1 gets (0.5, 0.25), which into [0.5, 0, 0.5, 1]
// moves to (0.75, 0.25). Without a rect, the shape's own UVs are fitted into `into`.
void project_uvs(Surface& surface, const Value& uv) {
    uv.allow_keys({"from", "rect", "into"});
    const Vec4 into = uv.find("into") ? uv["into"].as_vec4() : Vec4{0, 0, 1, 1};
    for (auto& vertex : surface.vertices) {
        if (uv.find("rect")) {
            const int from = uv.find("from") ? axis_of(uv["from"]) : 2;
            const Vec4 rect = uv["rect"].as_vec4();
            vertex.uv = {(vertex.position[from == 0 ? 2 : 0] - rect.x) / rect.z,
                         (vertex.position[from == 1 ? 2 : 1] - rect.y) / rect.w};
        }
        vertex.uv = Vec2{into.x, into.y} + vertex.uv * Vec2{into.z, into.w};
    }
}

Surface read_shape(const Value& written, const Scope& scope) {
    const auto readers = shape_readers();
    // Looks at the part as written, so nothing handed down can choose the shape.
    const auto reader = std::ranges::find_if(readers, [&](const ShapeReader& r) { return written.find(r.key); });
    if (reader == readers.end()) {
        std::string names;
        for (const ShapeReader& known : readers) names += std::string(known.key) + ", ";
        written.fail("a part needs one of: " + names + "group, model");
    }
    std::vector<std::string_view> options = reader->options;
    options.push_back(reader->key);
    // Checked before the merge, so that a mistake is reported against the keys the part itself
    // has.
    check_keys(written, std::move(options));

    const Value part = merged(scope.defaults, written).with_source(written.source());
    Surface surface = reader->read(part[reader->key], part);
    const Gradient colors = part.find("color") ? scope.palette.read(part["color"]) : Gradient{Color::white};
    const std::vector<float> sway = part.find("sway") ? numbers_of(part["sway"]) : std::vector{0.f};
    const std::vector<float> glow = part.find("glow") ? numbers_of(part["glow"]) : std::vector{0.f};
    const bool flat = part.find("flat") ? part["flat"].as_bool() : reader->flat;
    const Value along = part.find("along") ? part["along"] : Value(reader->along);

    reshape(surface, part);
    if (flat) surface.facet();
    // Has one entry for each vertex, so the vertices must not change in number between here and
    // the end of the loop. Reshaping and faceting therefore come first.
    const std::vector<float> steps = progress(surface, along, turn_of(part["turn"]));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        surface.vertices[i].color = blend_of<Color>(colors, steps[i]);
        surface.vertices[i].sway = blend_of<float>(sway, steps[i]);
        surface.vertices[i].glow = blend_of<float>(glow, steps[i]);
    }
    if (part.find("mottle")) mottle(surface, part["mottle"].as_float());
    if (is_set(part, "two_sided")) surface.add_back_faces();
    const int slot = count_or(part, "slot", 0, 0);
    for (auto& triangle : surface.triangles) triangle.slot = slot;
    return surface;
}

// Needed here because the readers call each other in a circle.
Surface read_part(const Value& part, const Scope& scope);

Surface read_parts(const Value& parts, const Scope& scope) {
    if (scope.depth > deepest_nesting) parts.fail("this model contains itself");
    Surface all;
    for (const Value& part : parts.items()) all.append(read_part(part, scope));
    return all;
}

/// `palette` holds the colours that its user has chosen for it.
Surface read_whole(const Value& data, Palette palette, const Value& defaults, int depth) {
    const Value& model = data.is_map() ? data : content_yaml("models/" + data.as_text() + ".yaml", data.source());
    // Each model starts without ground, so its parts cannot rest on that of the model using it.
    Surface ground;
    // A model without `parts` is itself a single part, as in {sphere: 1}.
    if (!model.find("parts")) return read_parts(Value::list({model}), {palette, ground, defaults, depth});
    model.allow_keys({"colors", "parts"});
    palette.define(model["colors"], palette);
    return read_parts(model["parts"], {palette, ground, defaults, depth});
}

Surface read_assembly(const Value& part, const Scope& scope) {
    std::vector<Value::Entry> handed_down;
    for (const std::string_view key : inherited_keys) {
        if (!part.find(key)) continue;
        // Another model does not know this one's colour names.
        const Gradient stops = key == "color" ? scope.palette.read(part[key]) : Gradient();
        handed_down.push_back(
            {std::string(key), stops.empty() ? part[key] : Value::list({stops.begin(), stops.end()})});
    }
    const Value defaults = merged(scope.defaults, Value::map(std::move(handed_down)));

    Surface surface;
    if (part.find("group")) {
        check_keys(part, {"group"});
        surface = read_parts(part["group"], {scope.palette, scope.ground, defaults, scope.depth + 1});
    } else {
        // The other model gets a palette of its own, filled with the chosen colours as read
        // through this one.
        check_keys(part, {"model", "colors"});
        Palette chosen;
        chosen.define(part["colors"], scope.palette);
        surface = read_whole(part["model"], std::move(chosen), defaults, scope.depth + 1);
    }
    // Bends the joined surface as one, where the same key on each shape would bend them
    // separately.
    reshape(surface, part);
    return surface;
}

// The order matters. The tint runs over the part's own height, before it is turned. Hills come
// before copying, so each copy carries them, while spots and projected UVs come after and lie
// across the copies.
Surface read_part(const Value& part, const Scope& scope) {
    Surface surface = part.find("group") || part.find("model") ? read_assembly(part, scope) : read_shape(part, scope);
    if (part.find("tint")) {
        const Gradient tint = scope.palette.read(part["tint"]);
        const std::vector<float> heights = progress(surface, "y", {});
        for (std::size_t i = 0; auto& vertex : surface.vertices) {
            vertex.color = vertex.color * blend_of<Color>(tint, heights[i++]);
        }
    }
    surface.transform(pose_of(part));
    raise_hills(surface, part["hills"]);
    surface = with_copies(std::move(surface), part, scope.ground);
    paint_spots(surface, part["spots"], scope.palette);
    if (part.find("uv")) project_uvs(surface, part["uv"]);
    // Comes last, so the ground includes hills and copies, and a part cannot rest on itself.
    if (is_set(part, "ground")) scope.ground.append(surface);
    return surface;
}

}  // namespace

Mesh read_model(const Value& data) { return read_whole(data, {}, Value::map({}), 0).to_mesh(); }

}  // namespace engine::models
