#pragma once

#include <span>

#include "engine/render/pipeline/stage.h"

namespace engine {

/// What a sun sees of the casters around it. Those with a `still` material are drawn once, and copied in each frame
/// for as long as they stay as they were.
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();

    /// Draws it, and sets the uniforms with which shaders read it.
    void update(const Light& sun, std::span<const DrawItem> items, PropertyBlock& uniforms);

private:
    class DepthTexture;

    struct StillCaster {
        std::uint64_t revision;
        int sub_mesh;
        Mat4 to_clip;

        bool operator==(const StillCaster&) const = default;
    };

    std::shared_ptr<DepthTexture> still_, all_;
    std::optional<std::vector<StillCaster>> drawn_still_;
};

}  // namespace engine
