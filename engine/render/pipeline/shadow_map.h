#pragma once

#include <span>

#include "engine/render/pipeline/stage.h"

namespace engine {

/// What a sun sees of the casters around it. Those with a `still` material are drawn once, and copied in each frame
/// for as long as they stay as they were; the others are drawn over that copy again only when any of them changes.
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();

    /// Draws it, and sets the uniforms with which shaders read it.
    void update(const Light& sun, std::span<const DrawItem> items, PropertyBlock& uniforms);

    /// From the world to the map's clip space.
    static Mat4 clip_space_of(const Light& sun);

private:
    class DepthTexture;

    struct Caster {
        std::uint64_t revision;
        int sub_mesh;
        Mat4 to_clip;
        bool two_sided;

        bool operator==(const Caster&) const = default;
    };

    std::shared_ptr<DepthTexture> still_, all_;
    std::optional<std::vector<Caster>> drawn_still_, drawn_moving_;
};

}  // namespace engine
