#include "engine/render/pipeline/motion_watch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/fingerprint.h"

namespace engine {
namespace {

/// How far something has moved where that cannot be told.
constexpr float unknown = std::numeric_limits<float>::infinity();

/// A shadow on level ground moves up to twice as far as what casts it, with the sun no lower than 45 degrees.
constexpr float shadow_stretch = 2;

Vec4 clip_of(const Mat4& view_projection, Vec3 point) { return view_projection * Vec4{point.x, point.y, point.z, 1}; }

std::optional<Vec2> pixel_of(const Mat4& view_projection, Vec3 point, int width, int height) {
    const Vec4 clip = clip_of(view_projection, point);
    if (clip.w <= 1e-6f) return std::nullopt;
    return Vec2{clip.x / clip.w * 0.5f * static_cast<float>(width),
                clip.y / clip.w * 0.5f * static_cast<float>(height)};
}

/// The corners of what lies of the box within the view: its faces cut down to the clip space's sides, and the corners
/// of the view that lie within it.
std::vector<Vec3> in_view(const Bounds& box, const Mat4& view_projection, std::span<const Vec3> view_corners) {
    const Mat4 rows = transpose(view_projection);
    std::array<Vec4, 6> sides;
    for (int side = 0; side < 6; ++side)
        sides[side] = rows.columns[3] + rows.columns[side / 2] * (side % 2 ? -1.f : 1.f);
    const auto inside = [](const Vec4& side, Vec3 point) { return dot(side.xyz(), point) + side.w; };

    std::vector<Vec3> corners;
    const Vec3 low = box.min(), high = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        for (const bool far : {false, true}) {
            std::vector<Vec3> face;
            for (const auto [u, v] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                Vec3 corner = far ? high : low;
                const int a = (axis + 1) % 3, b = (axis + 2) % 3;
                corner[a] = u ? high[a] : low[a];
                corner[b] = v ? high[b] : low[b];
                face.push_back(corner);
            }
            for (const Vec4& side : sides) {
                std::vector<Vec3> kept;
                for (std::size_t i = 0; i < face.size(); ++i) {
                    const Vec3 from = face[i], to = face[(i + 1) % face.size()];
                    const float at_from = inside(side, from), at_to = inside(side, to);
                    if (at_from >= 0) kept.push_back(from);
                    if ((at_from >= 0) != (at_to >= 0))
                        kept.push_back(from + (to - from) * (at_from / (at_from - at_to)));
                }
                face = std::move(kept);
            }
            corners.insert(corners.end(), face.begin(), face.end());
        }
    }
    for (const Vec3 corner : view_corners) {
        if (box.contains(corner)) corners.push_back(corner);
    }
    return corners;
}

/// How far the points move on the screen from one view of them to the other; `before` and `after` take a point in
/// world space, as it is now, to the clip space of each.
float farthest_shift(std::span<const Vec3> points, const Mat4& before, const Mat4& after, int width, int height) {
    float farthest = 0;
    for (const Vec3 point : points) {
        const std::optional<Vec2> from = pixel_of(before, point, width, height),
                                  to = pixel_of(after, point, width, height);
        if (!from || !to) return unknown;
        farthest = std::max(farthest, distance(*from, *to));
    }
    return farthest;
}

/// How far on the screen a point of these may move when it moves by up to `reach` in world space.
float farthest_reach(std::span<const Vec3> points, const Mat4& view_projection, float reach, int width, int height) {
    float farthest = 0;
    for (const Vec3 point : points) {
        const std::optional<Vec2> from = pixel_of(view_projection, point, width, height);
        if (!from) return unknown;
        float along_all = 0;
        for (const Vec3 axis : {Vec3{reach, 0, 0}, Vec3{0, reach, 0}, Vec3{0, 0, reach}}) {
            const std::optional<Vec2> to = pixel_of(view_projection, point + axis, width, height);
            if (!to) return unknown;
            along_all += distance(*from, *to);
        }
        farthest = std::max(farthest, along_all);
    }
    return farthest;
}

bool may_sway(const DrawItem& item) {
    if (!item.mesh->prepare()) return true;
    return std::ranges::any_of(item.mesh->chunks(item.sub_mesh), &Mesh::Chunk::sways);
}

}  // namespace

std::optional<DrawnWhole> MotionWatch::why_moved(const Frame& frame, float pixels) const {
    if (!drawn_once_) return DrawnWhole::nothing_held;
    if (frame.surroundings != surroundings_ || frame.width != width_ || frame.height != height_ || frame.wind != wind_)
        return DrawnWhole::surroundings;
    const float seconds = static_cast<float>(std::max(frame.time - time_, 0.0));

    // What has come, gone or changed in a way that no distance measures is cheap to tell, and is told first.
    struct Shown {
        const DrawItem* item;
        const Seen* seen;
        bool in_sight;
    };
    std::vector<Shown> shown;
    std::size_t found = 0;
    for (const DrawItem& item : frame.all) {
        const bool in_sight = item.may_show(frame.view_projection);
        const auto seen = item.loose ? seen_.end() : seen_.find({item.properties, item.mesh, item.sub_mesh});
        if (seen != seen_.end()) ++found;
        // What casts a shadow may show by it from out of sight.
        if (!in_sight && !item.casts_shadows && (seen == seen_.end() || !seen->second.shows())) continue;
        // What animates by itself stands still while game time does.
        if (seen == seen_.end() || seen->second.record.look != record_of(item).look) return DrawnWhole::came_or_went;
        if (in_sight && seconds > 0 && item.animates()) return DrawnWhole::animates;
        shown.push_back({&item, &seen->second, in_sight});
    }
    if (found != seen_.size()) {
        for (const auto& [key, seen] : seen_) {
            if (seen.shows() && std::ranges::none_of(frame.all, [&](const DrawItem& item) {
                    return !item.loose && Key{item.properties, item.mesh, item.sub_mesh} == key;
                }))
                return DrawnWhole::came_or_went;
        }
    }

    const bool view_moved = frame.view_projection != view_projection_;
    std::array<Vec3, 8> corners;
    const Mat4 to_world = inverse(frame.view_projection);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 clip{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f, 1};
        const Vec4 world = to_world * clip;
        corners[corner] = world.xyz() / world.w;
    }
    float farthest = 0;
    if (view_moved && frame.sky) {
        const std::array<Vec3, 4> far{corners[4], corners[5], corners[6], corners[7]};
        farthest = farthest_shift(far, view_projection_, frame.view_projection, frame.width, frame.height);
    }
    for (const auto [item, seen, in_sight] : shown) {
        const float stretch = item->casts_shadows ? shadow_stretch : 1;
        const bool moved = item->matrix != seen->record.matrix;
        if (!view_moved && !moved && (wind_ == 0 || seconds == 0)) continue;
        // Where the shadow of what is out of sight falls is not measured, only whether it may have moved.
        if (!in_sight && item->casts_shadows &&
            (moved || (seconds > 0 && (item->animates() || (wind_ != 0 && may_sway(*item))))))
            return DrawnWhole::shadow_out_of_sight;
        // A point of it where it now is, as it was seen when drawn.
        const Mat4 back = view_projection_ * seen->record.matrix * inverse(item->matrix);
        const Mat4& view = in_sight ? frame.view_projection : view_projection_;
        const auto measure = [&](const Bounds& box, float sway) {
            if (!may_show(box, view)) return;
            const std::vector<Vec3> points = in_view(box, view, corners);
            if (view_moved || moved) {
                const float shift = farthest_shift(points, back, frame.view_projection, frame.width, frame.height);
                farthest = std::max(farthest, moved ? shift * stretch : shift);
            }
            const float reach = std::min(sway_speed * seconds, 2 * sway_reach) * sway * std::abs(wind_);
            if (in_sight && reach > 0)
                farthest =
                    std::max(farthest,
                             farthest_reach(points, frame.view_projection, reach, frame.width, frame.height) * stretch);
        };
        if (!item->mesh->prepare()) {
            measure(item->bounds, 0);
        } else {
            for (const Mesh::Chunk& chunk : item->mesh->chunks(item->sub_mesh)) {
                measure(chunk.bounds.transformed(item->matrix), chunk.sways ? chunk.most_sway : 0);
                if (!(farthest < pixels)) return DrawnWhole::moved;
            }
        }
        if (!(farthest < pixels)) return DrawnWhole::moved;
    }
    if (!(farthest < pixels)) return DrawnWhole::moved;
    return std::nullopt;
}

void MotionWatch::drawn(const Frame& frame) {
    drawn_once_ = true;
    view_projection_ = frame.view_projection;
    width_ = frame.width;
    height_ = frame.height;
    surroundings_ = frame.surroundings;
    wind_ = frame.wind;
    time_ = frame.time;
    seen_.clear();
    for (const DrawItem& item : frame.all) {
        if (!item.loose)
            seen_[{item.properties, item.mesh, item.sub_mesh}] = {record_of(item), item.may_show(frame.view_projection),
                                                                  item.casts_shadows};
    }
}

}  // namespace engine
