#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/properties.h"
#include "engine/render/shader.h"

namespace engine {

class Value;

/// The numbers that "_SrcBlend" and "_DstBlend" take.
enum class BlendFactor {
    zero,
    one,
    destination_color,
    source_color,
    one_minus_destination_color,
    source_alpha,
    one_minus_source_color,
    destination_alpha,
    one_minus_destination_alpha,
    source_alpha_saturate,
    one_minus_source_alpha,
};

enum class Blend { opaque, cutout, alpha, premultiplied, additive };

/// All that a material holds but its properties. `Material::fingerprint` names every field, so that one added here
/// breaks the build until it is fingerprinted or said to show nowhere; and a material holds nothing else.
struct MaterialSettings {
    std::string name;
    std::shared_ptr<Shader> shader;  ///< Without one nothing is drawn.
    Keywords keywords;
    bool two_sided = false;
    bool depth_test = true;
    bool still = false;  ///< What is drawn with it seldom moves, so its shadows are worth keeping between frames.
    int queue = -1;      ///< Lower is drawn earlier. -1 is `opaque_queue`.
};

/// A shader with its properties. "_SrcBlend" (1), "_DstBlend" (0) and "_ZWrite" (1) also set how it is drawn.
///
/// In data it is the name of a file under content/materials/, or a map written in place: see docs/models.md.
class Material : public PropertyBlock, public MaterialSettings {
public:
    static constexpr int opaque_queue = 2000, cutout_queue = 2450, transparent_queue = 3000;
    /// The sky is drawn after this queue, and everything after it from back to front.
    static constexpr int last_solid_queue = 2500;

    explicit Material(std::shared_ptr<Shader> shader);

    /// A named one is shared by all who name it.
    static std::shared_ptr<Material> from_data(const Value& data);
    /// Lit vertex colours: what a renderer without a material uses.
    static const std::shared_ptr<Material>& standard();

    /// "_Color" and "_MainTex".
    Color color() const;
    void set_color(Color color);
    using PropertyBlock::set_color;
    std::shared_ptr<Texture> main_texture() const;
    void set_main_texture(std::shared_ptr<Texture> texture);

    /// Of its properties and of all else about it that shows in what is drawn with it, but for its name.
    std::uint64_t fingerprint(std::uint64_t seed = 0) const;

    /// Sets the blend factors, depth writing, keywords and queue together.
    void set_blend(Blend blend);
    int effective_queue() const { return queue < 0 ? opaque_queue : queue; }
};

}  // namespace engine
