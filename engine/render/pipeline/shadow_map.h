#pragma once

#include <span>
#include <unordered_map>

#include "engine/render/pipeline/stage.h"

namespace engine {

/// What a sun sees of the casters around it, in three layers, each drawn over a copy of the one before: those with a
/// `still` material; the others that have not changed for a while; and the rest. A layer is drawn again only when
/// what it holds changes, so that while a few things move only they are drawn in each frame.
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();

    /// Draws it, and sets the uniforms with which shaders read it. An update that is not `counted`, such as a drawing
    /// apart for a comparison, brings no caster nearer to settling.
    void update(const Light& sun, std::span<const DrawItem> items, PropertyBlock& uniforms, bool counted = true);

    /// From the world to the map's clip space.
    static Mat4 clip_space_of(const Light& sun);

    /// Updates for which a caster must stay as it was before it joins the layer of those that stand still.
    static constexpr int settling_updates = 20;

private:
    class DepthTexture;

    /// What a layer is drawn from: the sun's clip space and the records of its casters.
    struct Casters {
        Mat4 sun;
        std::vector<ItemRecord> records;

        bool operator==(const Casters&) const = default;
    };
    /// One layer of the map, what it was drawn from, and over which drawing of which layer.
    struct Layer {
        std::shared_ptr<DepthTexture> texture;
        std::optional<Casters> drawn;
        std::pair<const Layer*, int> over;
        int version = 0;
    };
    using Key = DrawKey;
    using KeyHash = DrawKey::Hash;
    /// A caster that is not `still`, as it was when it last changed.
    struct Track {
        ItemRecord record;
        int changed = 0, seen = 0;
    };

    /// Whether it has stayed as it is for long enough.
    bool has_settled(const DrawItem& item, const ItemRecord& record, bool counted);

    int updates_ = 0;
    std::unordered_map<Key, Track, KeyHash> tracks_;
    Layer still_, settled_, moving_;
};

}  // namespace engine
