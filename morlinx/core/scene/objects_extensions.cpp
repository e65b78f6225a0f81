#include "morlinx/core/scene/objects_extensions.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/box.h"

namespace zun::ObjectsExtensions {
namespace {

using engine::Material;

constexpr int zero = static_cast<int>(engine::BlendFactor::zero), one = static_cast<int>(engine::BlendFactor::one),
              alpha = static_cast<int>(engine::BlendFactor::source_alpha),
              inverse_alpha = static_cast<int>(engine::BlendFactor::one_minus_source_alpha);

struct Blending {
    int mode, source, destination;
    bool writes_depth;
    std::string_view keyword;
    int queue;
};

constexpr int first_standard_mode = 100;
constexpr Blending standard_modes[] = {
    {0, one, zero, true, "", -1},
    {1, one, zero, true, "_ALPHATEST_ON", Material::cutout_queue},
    {2, alpha, inverse_alpha, false, "_ALPHABLEND_ON", Material::transparent_queue},
    {3, one, inverse_alpha, false, "_ALPHAPREMULTIPLY_ON", Material::transparent_queue},
};

void apply(const Blending& blending, Material& material) {
    material.set_int("_Mode", blending.mode);
    material.set_int("_SrcBlend", blending.source);
    material.set_int("_DstBlend", blending.destination);
    material.set_int("_ZWrite", blending.writes_depth);
    for (const Blending& mode : std::span(standard_modes).subspan(1)) {
        material.keywords.set(mode.keyword, mode.keyword == blending.keyword);
    }
    material.queue = blending.queue;
}

}  // namespace

void SetStandardBlending(Material& material, int src, int dst) {
    if (src == one && dst == zero) return apply({0, one, zero, true, "", Material::opaque_queue}, material);
    apply(
        {3, src < 0 ? alpha : src, dst < 0 ? inverse_alpha : dst, false, "_ALPHABLEND_ON", Material::transparent_queue},
        material);
}

void SetStandardSolid(Material& material) { SetStandardBlending(material, one, zero); }

void SetStandardTransparent(Material& material) { SetStandardBlending(material, alpha, inverse_alpha); }

void SetStandardMode(Material& standardShaderMaterial, int blendMode) {
    if (blendMode < first_standard_mode || blendMode - first_standard_mode >= std::ssize(standard_modes)) return;
    apply(standard_modes[blendMode - first_standard_mode], standardShaderMaterial);
}

const engine::AnimationClip* GetAnimationClip(const engine::Animator& a, std::string_view name) {
    return a.find_clip(name);
}

engine::Rect ToScreenSpace(const engine::Camera& cam, const engine::Bounds& bounds, float sh) {
    if (sh < 0) sh = static_cast<float>(cam.pixel_height());
    const engine::Vec3 low = cam.world_to_screen(bounds.min()), high = cam.world_to_screen(bounds.max());
    return {low.x, sh - low.y, high.x - low.x, low.y - high.y};
}

void SetHeight(engine::ui::Box& rt, float h) { rt.set_size_delta({rt.size_delta().x, h}); }

void Run(engine::Component& o, DOCODE code, float waitsecs) { o.start_routine(Wait(std::move(code), waitsecs)); }

engine::Routine Wait(DOCODE d, float s) {
    co_await engine::seconds(s);
    d();
    co_await engine::next_frame();
}

std::unique_ptr<char[]> str2ptr(const engine::Component& /*o*/, std::string_view s) {
    auto copy = std::make_unique<char[]>(s.size() + 1);
    s.copy(copy.get(), s.size());
    return copy;
}

}  // namespace zun::ObjectsExtensions
