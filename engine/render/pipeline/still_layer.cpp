#include "engine/render/pipeline/still_layer.h"

#include "engine/render/fingerprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

/// The shadow taps reach a few texels past where a caster's own box falls; this is ample in the map's clip space.
constexpr float shadow_reach = 8.f / 1024 * 2;

/// Whether a caster's shadow may fall on a receiver, both given in the map's clip space, where the depth grows away
/// from the sun: only where the receiver lies across the light from the caster, and farther than its nearest point.
bool may_be_shadowed(const Bounds& receiver, const Bounds& caster) {
    const Vec3 gap = component_abs(receiver.center - caster.center) - (receiver.extents() + caster.extents());
    return gap.x < shadow_reach && gap.y < shadow_reach && receiver.max().z > caster.min().z - shadow_reach;
}

/// The pixels from one corner to the other, with a pixel to spare, on the screen.
gpu::PixelRect pixels_between(Vec2 low, Vec2 high, const StillLayer::Frame& frame) {
    const int left = std::max(0, static_cast<int>(std::floor(low.x)) - 1),
              bottom = std::max(0, static_cast<int>(std::floor(low.y)) - 1),
              right = std::min(frame.width, static_cast<int>(std::ceil(high.x)) + 1),
              top = std::min(frame.height, static_cast<int>(std::ceil(high.y)) + 1);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

gpu::PixelRect screen_rect(const Bounds& bounds, const StillLayer::Frame& frame);

/// The pixels that a shape with those corners may cover, with a pixel to spare; where it reaches behind the near
/// plane, those of the box around it.
gpu::PixelRect screen_rect(std::span<const Vec3> corners, const StillLayer::Frame& frame) {
    if (corners.empty()) return {};
    Bounds around = Bounds::from_min_max(corners[0], corners[0]);
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    bool behind = false;
    for (const Vec3 corner : corners) {
        around.encapsulate(corner);
        const Vec4 clip = frame.view_projection * Vec4{corner.x, corner.y, corner.z, 1};
        behind |= clip.z + clip.w < 0 || clip.w <= 1e-6f;
        if (behind) continue;
        const Vec2 pixel{(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.width),
                         (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.height)};
        low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
        high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
    }
    if (behind) return screen_rect(around, frame);
    return pixels_between(low, high, frame);
}

/// The pixels that the box may cover, with a pixel to spare: of the part of it that lies before the near plane.
gpu::PixelRect screen_rect(const Bounds& bounds, const StillLayer::Frame& frame) {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    const auto add = [&](const Vec4& clip) {
        const Vec2 pixel{(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.width),
                         (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.height)};
        low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
        high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
    };
    std::array<Vec4, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
        const Vec3 point = bounds.center + bounds.extents() * offset;
        corners[corner] = frame.view_projection * Vec4{point.x, point.y, point.z, 1};
    }
    // How far before the near plane, where z = -w.
    const auto before = [](const Vec4& clip) { return clip.z + clip.w; };
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4& from = corners[corner];
        if (before(from) >= 0 && from.w > 1e-6f) add(from);
        // Where an edge of the box crosses the near plane.
        for (const int axis : {1, 2, 4}) {
            const Vec4& to = corners[corner | axis];
            if ((corner & axis) || (before(from) >= 0) == (before(to) >= 0)) continue;
            const float t = before(from) / (before(from) - before(to));
            const Vec4 crossing = from + (to - from) * t;
            if (crossing.w > 1e-6f) add(crossing);
        }
    }
    if (low.x > high.x) return {};
    return pixels_between(low, high, frame);
}

/// What a sun sees of the casters that have moved lately: its clip space, the way back from it, and their boxes in it.
struct SunView {
    Mat4 space, back;
    std::vector<Bounds> casters;
};

/// The corners of what lies of the box in the shadow of the caster's, which is given in the sun's clip space: the
/// box cut down to where the sun sees the caster's box beyond its nearest point, with the shadow taps' reach.
std::vector<Vec3> under_caster(const Bounds& box, const Bounds& caster, const SunView& sun) {
    const Vec3 low = caster.min() - Vec3::one * shadow_reach, high = caster.max() + Vec3::one * shadow_reach;
    // The cut across the light may make corners inside the box, where it meets the other four.
    std::vector<Vec3> corners;
    for (const float x : {low.x, high.x}) {
        for (const float y : {low.y, high.y}) {
            const Vec3 corner = sun.back.transform_point({x, y, low.z});
            if (box.contains(corner)) corners.push_back(corner);
        }
    }
    // The box's corners as the sun sees them, by their bits: x, y, z; and its faces, corner by corner round each.
    std::array<Vec3, 8> seen;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 low_end = box.min(), high_end = box.max();
        seen[corner] =
            sun.space.transform_point({corner & 1 ? high_end.x : low_end.x, corner & 2 ? high_end.y : low_end.y,
                                       corner & 4 ? high_end.z : low_end.z});
    }
    constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each keeps where the axis is no less than the bound, or with -1 no more.
    struct Cut {
        int axis;
        float bound, sign;
    };
    const Cut cuts[] = {{0, low.x, 1}, {0, high.x, -1}, {1, low.y, 1}, {1, high.y, -1}, {2, low.z, 1}};
    for (const auto& corners_of_face : faces) {
        std::vector<Vec3> face;
        for (const int corner : corners_of_face) face.push_back(seen[corner]);
        for (const Cut& cut : cuts) {
            std::vector<Vec3> kept;
            for (std::size_t i = 0; i < face.size(); ++i) {
                const Vec3 from = face[i], to = face[(i + 1) % face.size()];
                const float at_from = (from[cut.axis] - cut.bound) * cut.sign,
                            at_to = (to[cut.axis] - cut.bound) * cut.sign;
                if (at_from >= 0) kept.push_back(from);
                if ((at_from >= 0) != (at_to >= 0)) kept.push_back(from + (to - from) * (at_from / (at_from - at_to)));
            }
            face = std::move(kept);
        }
        for (const Vec3 corner : face) corners.push_back(sun.back.transform_point(corner));
    }
    return corners;
}

/// Where shadows that have moved lately may fall on what fills the box, within the part of the screen given: a
/// rectangle for each caster, merged where they overlap.
std::vector<gpu::PixelRect> moving_shadows_on(const Bounds& bounds, const gpu::PixelRect& within,
                                              std::span<const SunView> suns, const StillLayer::Frame& frame) {
    std::vector<gpu::PixelRect> reached;
    for (const SunView& sun : suns) {
        const Bounds receiver = bounds.transformed(sun.space);
        for (const Bounds& caster : sun.casters) {
            if (!may_be_shadowed(receiver, caster)) continue;
            const gpu::PixelRect rect = gpu::overlap(screen_rect(under_caster(bounds, caster, sun), frame), within);
            if (rect.width > 0 && rect.height > 0) reached.push_back(rect);
        }
    }
    gpu::merge_overlapping(reached);
    return reached;
}

float most_sway(const std::vector<Mesh::Chunk>& chunks) {
    float most = 0;
    for (const Mesh::Chunk& chunk : chunks) most = std::max(most, chunk.most_sway);
    return most;
}

Bounds swaying(const Bounds& bounds, float most_sway, float wind) {
    const float reach = most_sway * std::abs(wind) * sway_reach;
    return {bounds.center, bounds.size + Vec3::one * (2 * reach)};
}

}  // namespace

std::size_t StillLayer::KeptKeyHash::operator()(const KeptKey& key) const {
    return mixed(KeyHash{}(key.key), key.chunk);
}

void StillLayer::follow(const Frame& frame) {
    const auto stir = [&](const Bounds& bounds) { stirs_.push_back({bounds, frame_}); };
    for (const DrawItem& item : frame.all) {
        const bool casts = item.casts_shadows && item.is_solid();
        if (item.loose) {
            if (casts) stir(item.bounds);
            continue;
        }
        const auto [found, is_new] = tracks_.try_emplace({item.properties, item.mesh, item.sub_mesh});
        Track& track = found->second;
        const ItemRecord record = record_of(item);
        if (is_new || track.record != record || track.casts != casts) {
            if (!is_new && track.casts) stir(track.bounds);
            if (casts) stir(item.bounds);
            track = {record, item.bounds, casts, frame_, frame_};
        }
        track.seen = frame_;
    }
    std::erase_if(tracks_, [&](const auto& entry) {
        const Track& track = entry.second;
        if (track.seen == frame_) return false;
        if (track.casts) stir(track.bounds);
        return true;
    });
    std::erase_if(stirs_, [&](const Stir& stir) { return frame_ - stir.frame >= shadow_frames; });
}

StillLayer::Plan StillLayer::plan(const Frame& frame) {
    ++frame_;
    follow(frame);
    const Setting setting{frame.surroundings, frame.view_projection, frame.width, frame.height, frame.sky_kept};
    if (std::exchange(last_setting_, setting) != setting) return {.drawn_whole = DrawnWhole::view};

    std::vector<SunView> suns;
    for (const Mat4& space : frame.shadow_spaces) {
        SunView& sun = suns.emplace_back(SunView{space, inverse(space), {}});
        for (const Stir& stir : stirs_) sun.casters.push_back(stir.bounds.transformed(space));
    }
    Plan plan;
    std::vector<Candidate> candidates;
    const auto move = [&](const DrawItem* item, std::optional<gpu::IndexRange> range, const gpu::PixelRect& rect) {
        plan.moving_rects.push_back(rect);
        Piece* last = plan.moving.empty() ? nullptr : &plan.moving.back();
        if (last && last->item == item && last->range && range &&
            last->range->first + last->range->count == range->first)
            last->range->count += range->count;
        else
            plan.moving.push_back({item, range});
    };
    for (const DrawItem* item : frame.solid) {
        const Track* track = item->loose ? nullptr : &tracks_.at({item->properties, item->mesh, item->sub_mesh});
        const bool settled = track && frame_ - track->changed >= settling_frames;
        if (!settled || item->animates() || !frame.covers_what_is_behind(item) || !item->mesh->prepare()) {
            move(item, {}, rect_on_screen(*item, frame.view_projection, frame.width, frame.height, frame.wind));
            continue;
        }
        const std::vector<Mesh::Chunk>& chunks = item->mesh->chunks(item->sub_mesh);
        for (int chunk = 0; chunk < std::ssize(chunks); ++chunk) {
            const Mesh::Chunk& part = chunks[chunk];
            const Bounds bounds = part.bounds.transformed(item->matrix);
            if (!may_show(bounds, frame.view_projection)) continue;
            const gpu::IndexRange range{part.first, part.count};
            if (part.sways && frame.wind != 0) {
                move(item, range, screen_rect(swaying(bounds, part.most_sway, frame.wind), frame));
                continue;
            }
            const gpu::PixelRect rect = screen_rect(bounds, frame);
            candidates.push_back({{{item->properties, item->mesh, item->sub_mesh}, chunk},
                                  {item, range},
                                  {track->record, rect},
                                  item->receives_shadows ? moving_shadows_on(bounds, rect, suns, frame)
                                                         : std::vector<gpu::PixelRect>{}});
        }
    }

    const gpu::PixelRect whole{0, 0, frame.width, frame.height};
    if (!picture_ || drawn_setting_ != setting) {
        kept_.clear();
        Repair& all = plan.repairs.emplace_back(Repair{whole, {}});
        for (const Candidate& candidate : candidates) {
            all.pieces.push_back(candidate.piece);
            kept_.emplace(candidate.key, candidate.kept);
        }
        drawn_setting_ = setting;
        plan.changed.push_back(whole);
        plan.drawn_anew = true;
        return plan;
    }

    // What has changed or gone leaves a hole, which is drawn again from what is still kept around it.
    std::unordered_map<KeptKey, const Candidate*, KeptKeyHash> now;
    for (const Candidate& candidate : candidates) now.emplace(candidate.key, &candidate);
    std::vector<gpu::PixelRect> holes;
    std::erase_if(kept_, [&](const auto& entry) {
        const auto found = now.find(entry.first);
        if (found != now.end() && found->second->kept.record == entry.second.record) return false;
        holes.push_back(entry.second.rect);
        return true;
    });
    gpu::merge_overlapping(holes);
    plan.changed = holes;
    for (const gpu::PixelRect& hole : holes) {
        Repair& repair = plan.repairs.emplace_back(Repair{hole, {}});
        for (const Candidate& candidate : candidates) {
            if (kept_.contains(candidate.key) && candidate.kept.rect.overlaps(hole))
                repair.pieces.push_back(candidate.piece);
        }
    }
    for (const Candidate& candidate : candidates) {
        if (kept_.emplace(candidate.key, candidate.kept).second) {
            plan.added.push_back(candidate.piece);
            plan.changed.push_back(candidate.kept.rect);
        } else {
            follow_shadows({&candidate, 1}, plan);
        }
    }
    return plan;
}

void StillLayer::follow_shadows(std::span<const Candidate> candidates, Plan& plan) {
    for (const Candidate& candidate : candidates) {
        for (const gpu::PixelRect& shadow : candidate.moving_shadows) {
            plan.refreshed.push_back({candidate.piece.item, candidate.piece.range, shadow});
            plan.changed.push_back(shadow);
        }
    }
}

gpu::PixelRect StillLayer::rect_on_screen(const DrawItem& item, const Mat4& view_projection, int width, int height,
                                          float wind) {
    const float sway = item.mesh->prepare() ? most_sway(item.mesh->chunks(item.sub_mesh)) : 0;
    return screen_rect(swaying(item.bounds, sway, wind),
                       {.view_projection = view_projection, .width = width, .height = height});
}

gpu::KeptPicture& StillLayer::picture(int width, int height, int out_width, int out_height) {
    if (!picture_ || picture_->width != width || picture_->height != height || picture_->out_width != out_width ||
        picture_->out_height != out_height)
        picture_ = std::make_unique<gpu::KeptPicture>(width, height, out_width, out_height);
    return *picture_;
}

}  // namespace engine
