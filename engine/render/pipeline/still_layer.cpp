#include "engine/render/pipeline/still_layer.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t mixed(std::uint64_t hash, const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const std::uint8_t*>(data)[i]) * 0x100000001b3;
    return hash;
}

template <class T>
std::uint64_t mixed(std::uint64_t hash, const T& value) {
    return mixed(hash, &value, sizeof value);
}

/// Everything about an item that shows in its picture, but for the time.
std::uint64_t state_of(const DrawItem& item) {
    std::uint64_t hash = mixed(0xcbf29ce484222325, item.mesh->revision());
    hash = mixed(hash, item.matrix);
    hash = mixed(hash, item.material);
    hash = mixed(hash, std::tuple(item.layer, item.receives_shadows));
    hash = item.material->fingerprint(hash);
    return item.properties ? item.properties->fingerprint(hash) : hash;
}

/// Whether its picture changes by itself as time goes by, even where nothing about it changes.
bool animates(const DrawItem& item) {
    static const PropertyId scroll_id("_Scroll");
    if (item.loose || (item.material->shader && item.material->shader->reads_time())) return true;
    const PropertyBlock::Property* scroll = item.properties ? item.properties->find(scroll_id) : nullptr;
    if (!scroll) scroll = item.material->find(scroll_id);
    const Vec4* speed = scroll ? std::get_if<Vec4>(scroll) : nullptr;
    return speed && (speed->x != 0 || speed->y != 0);
}

/// The shadow taps reach a few texels past where a caster's own box falls; this is ample in the map's clip space.
constexpr float shadow_reach = 8.f / 1024 * 2;

bool overlap_across_light(const Bounds& a, const Bounds& b) {
    const Vec3 gap = component_abs(a.center - b.center) - (a.extents() + b.extents());
    return gap.x < shadow_reach && gap.y < shadow_reach;
}

}  // namespace

std::size_t StillLayer::KeyHash::operator()(const Key& key) const {
    return mixed(mixed(mixed(0xcbf29ce484222325, key.properties), key.mesh), key.sub_mesh);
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
        const std::uint64_t state = state_of(item);
        if (is_new || track.state != state || track.casts != casts) {
            if (!is_new && track.casts) stir(track.bounds);
            if (casts) stir(item.bounds);
            track = {state, item.bounds, casts, frame_, frame_};
        }
        track.seen = frame_;
    }
    std::erase_if(tracks_, [&](const auto& entry) {
        const Track& track = entry.second;
        if (track.seen == frame_) return false;
        if (track.casts) stir(track.bounds);
        return true;
    });
    std::erase_if(stirs_, [&](const Stir& stir) { return frame_ - stir.frame >= settling_frames; });
}

bool StillLayer::in_moving_shadow(const DrawItem& item, std::span<const Mat4> shadow_spaces) const {
    if (!item.receives_shadows) return false;
    for (const Mat4& space : shadow_spaces) {
        const Bounds receiver = item.bounds.transformed(space);
        for (const Stir& stir : stirs_) {
            if (overlap_across_light(receiver, stir.bounds.transformed(space))) return true;
        }
    }
    return false;
}

StillLayer::Plan StillLayer::plan(const Frame& frame) {
    ++frame_;
    follow(frame);

    Plan plan;
    std::vector<Kept> could_keep;
    for (const DrawItem* item : frame.solid) {
        const Track* track = item->loose ? nullptr : &tracks_.at({item->properties, item->mesh, item->sub_mesh});
        const bool settled = track && frame_ - track->changed >= settling_frames;
        if (!settled || animates(*item) || in_moving_shadow(*item, frame.shadow_spaces) || !item->mesh->prepare()) {
            plan.moving.push_back({item});
            continue;
        }
        const std::size_t all = item->mesh->triangles(item->sub_mesh).size();
        const std::size_t steady = frame.sways ? item->mesh->steady_index_count(item->sub_mesh) : all;
        if (steady == 0) {
            plan.moving.push_back({item});
            continue;
        }
        const gpu::Triangles part = steady == all ? gpu::Triangles::all : gpu::Triangles::steady;
        plan.still.push_back({item, part});
        could_keep.push_back({{item->properties, item->mesh, item->sub_mesh}, part, track->state});
        if (part == gpu::Triangles::steady) plan.moving.push_back({item, gpu::Triangles::swaying});
    }

    // What is kept must still be as it was; what has come to rest waits until nothing has been redrawn for a while.
    const auto by_key = [](const Kept& kept) {
        return std::tuple(kept.key.properties, kept.key.mesh, kept.key.sub_mesh);
    };
    std::vector<Kept> sorted = could_keep;
    std::ranges::sort(sorted, {}, by_key);
    const bool still_true = frame.surroundings == drawn_surroundings_ &&
                            std::ranges::includes(sorted, kept_, {}, by_key, by_key) &&
                            std::ranges::all_of(kept_, [&](const Kept& kept) {
                                const auto found = std::ranges::lower_bound(sorted, by_key(kept), {}, by_key);
                                return *found == kept;
                            });
    const bool worth_redrawing = sorted.size() > kept_.size() && frame_ - drawn_at_ >= settling_frames;
    plan.redraw = !still_true || worth_redrawing || !picture_;
    if (plan.redraw) {
        kept_ = std::move(sorted);
        drawn_surroundings_ = frame.surroundings;
        drawn_at_ = frame_;
        return plan;
    }

    // Whatever came to rest since the picture was drawn is drawn over it for now, in its place in the order.
    Plan in_part;
    for (const Piece& piece : plan.still) {
        const Key key{piece.item->properties, piece.item->mesh, piece.item->sub_mesh};
        const bool kept =
            std::ranges::binary_search(kept_, std::tuple(key.properties, key.mesh, key.sub_mesh), {}, by_key);
        (kept ? in_part.still : in_part.moving).push_back(piece);
    }
    for (const Piece& piece : plan.moving) in_part.moving.push_back(piece);
    std::ranges::stable_sort(in_part.moving, {}, [&](const Piece& piece) {
        return std::ranges::find(frame.solid, piece.item) - frame.solid.begin();
    });
    return in_part;
}

const gpu::KeptPicture& StillLayer::picture(int width, int height) {
    if (!picture_ || picture_->width != width || picture_->height != height)
        picture_ = std::make_unique<gpu::KeptPicture>(width, height);
    return *picture_;
}

}  // namespace engine
