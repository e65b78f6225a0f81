/*
 * Multiplies a surface by turning each way of copying into a list of poses, then joining one
 * transformed copy for each pose. The random ways draw from seeded generators, so a model comes
 * out the same each time it is built. The order of the draws is therefore part of the result.
 */
#include "engine/render/models/copies.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/render/models/palette.h"
#include "engine/render/models/shape_reader.h"

namespace engine::models {
namespace {

using Poses = std::vector<Mat4>;

// Each pose builds on the one before, so turns and scales add up: a step of 1 along x with scale
// 0.5 puts copies at 0, 1 and 1.5.
Poses repeated(const Value& repeat) {
    repeat.allow_keys({"count", "step", "turn", "scale"});
    const Mat4 step = Mat4::from_pose(repeat.find("step") ? repeat["step"].as_vec3() : Vec3::zero,
                                      turn_of(repeat["turn"]), Vec3::one * number_or(repeat, "scale", 1));
    Poses poses{Mat4{}};
    for (int i = 1; i < count_or(repeat, "count", 2); ++i) poses.push_back(poses.back() * step);
    return poses;
}

Poses in_ring(const Value& data) {
    const Value ring = data.is_map() ? data : Value::map({{"count", data}});
    ring.allow_keys({"count", "axis", "arc"});
    Vec3 axis;
    axis[ring.find("axis") ? axis_of(ring["axis"]) : 1] = 1;
    const int count = count_or(ring, "count", 2, 2);
    // An arc has a copy at both ends: 4 over 90 degrees stand 30 apart. A full ring divides by the
    // count, as its last copy would otherwise cover the first.
    const float step = ring.find("arc") ? ring["arc"].as_float() / float(count - 1) : 360 / float(count);
    Poses poses;
    for (int i = 0; i < count; ++i) poses.push_back(Mat4::from_pose({}, Quat::from_angle_axis(step * float(i), axis)));
    return poses;
}

// Each axis doubles the poses, so two axes give 4.
Poses mirrored(const Value& axes) {
    Poses poses{Mat4{}};
    for (const Value& axis : axes.is_list() ? axes.items() : std::span(&axes, 1)) {
        Vec3 flip = Vec3::one;
        flip[axis_of(axis)] = -1;
        // Loops over a copy, because push_back may move the list being read.
        for (const Mat4& pose : Poses(poses)) poses.push_back(Mat4::from_pose({}, {}, flip) * pose);
    }
    return poses;
}

Poses at_places(const Value& places) {
    Poses poses;
    for (const Value& place : places.items()) {
        std::vector<float> n = numbers_of(place);
        if (n.size() < 3 || n.size() > 5) place.fail("expected [x, y, z], then perhaps a yaw and a scale");
        const float scale = n.size() == 5 ? n[4] : 1;
        // Gives a missing yaw 0 and drops the scale, which has been read by now.
        n.resize(4);
        poses.push_back(Mat4::from_pose({n[0], n[1], n[2]}, Quat::from_euler(0, n[3], 0), Vec3::one * scale));
    }
    return poses;
}

// The corners may come in any order. The rectangle's y stands for z.
Rect area_of(const Value& data) {
    const auto [x0, z0, x1, z1] = data.as_vec4();
    return Rect::from_min_max({std::min(x0, x1), std::min(z0, z1)}, {std::max(x0, x1), std::max(z0, z1)});
}

Quat random_lean(Random& random, float most) {
    // Braces fix the order of the two draws; as plain function arguments they could be drawn in
    // either order.
    return Quat::from_euler({random.range(-most, most), 0, random.range(-most, most)});
}

Poses scattered(const Value& scatter) {
    scatter.allow_keys({"count", "area", "avoid", "scale", "tilt", "spacing", "seed"});
    const Rect area = area_of(scatter.at("area"));
    const Vec2 scale = scatter.find("scale") ? scatter["scale"].as_vec2() : Vec2::one;
    const float spacing = number_or(scatter, "spacing", 0);
    const std::size_t count = count_or(scatter, "count", 10);
    Random random(count_or(scatter, "seed", 1, 0));

    Poses poses;
    // Limits the tries to 50 for each copy, so a crowded area ends with fewer copies instead of
    // looping forever.
    for (std::size_t tries = count * 50; tries > 0 && poses.size() < count; --tries) {
        const Vec3 at{area.x + random.value() * area.width, 0, area.y + random.value() * area.height};
        const auto is_avoided = [&](const Value& avoid) { return area_of(avoid).contains({at.x, at.z}); };
        const auto is_near = [&](const Mat4& other) { return distance(other.position(), at) < spacing; };
        if (std::ranges::any_of(scatter["avoid"].items(), is_avoided) || std::ranges::any_of(poses, is_near)) continue;
        const Quat lean = random_lean(random, number_or(scatter, "tilt", 0));
        const Quat yaw = Quat::from_euler(0, random.range(0.f, 360.f), 0);
        // The yaw is applied first, so the lean's direction does not turn with it.
        poses.push_back(Mat4::from_pose(at, lean * yaw, Vec3::one * random.range(scale.x, scale.y)));
    }
    return poses;
}

}  // namespace

// The ways apply in the order of this table, whatever the order in the data, each to the result of
// the one before: a repeat of 3 with one mirror axis gives 6 copies.
Surface with_copies(Surface original, const Value& part, const Surface& ground) {
    struct Way {
        std::string_view key;
        Poses (*poses)(const Value&);
        bool can_rest = false;
    };
    static constexpr Way ways[] = {
        {"repeat", repeated},         {"ring", in_ring}, {"mirror", mirrored}, {"places", at_places, true},
        {"scatter", scattered, true},
    };
    const bool on_ground = part.find("on_ground") && part["on_ground"].as_bool();
    if (on_ground && ground.triangles.empty()) part.fail("'on_ground' needs an earlier part with 'ground: true'");
    const float vary = number_or(part, "vary", 0), wobble = number_or(part, "wobble", 0);
    Random random(original.vertices.size());

    for (const Way& way : ways) {
        if (!part.find(way.key)) continue;
        Surface all;
        for (Mat4 pose : way.poses(part[way.key])) {
            if (on_ground && way.can_rest) {
                // Adds to the height, so the y of a place counts from the ground. Where no ground
                // lies below, it is left as it is.
                pose.columns[3].y += ground.height_at(pose.position().x, pose.position().z).value_or(0);
            }
            Surface copy = original;
            // The wobble comes before the pose, so a copy leans about the origin and not about its
            // new place.
            copy.transform(pose * Mat4::from_pose({}, random_lean(random, wobble)));
            const float brightness = 1 + random.range(-vary, vary);
            for (auto& vertex : copy.vertices)
                vertex.color = vary > 0 ? shaded(vertex.color, brightness) : vertex.color;
            all.append(copy);
        }
        original = std::move(all);
    }
    return original;
}

Quat turn_of(const Value& data) {
    if (data.is_none()) return {};
    return Quat::from_euler(data.is_number() ? Vec3{0, data.as_float(), 0} : data.as_vec3());
}

int axis_of(const Value& data) {
    const std::string name = data.as_text();
    if (name != "x" && name != "y" && name != "z") data.fail("expected x, y or z");
    return name[0] - 'x';
}

}  // namespace engine::models
