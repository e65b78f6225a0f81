#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/render/shared_layers.h"
#include "engine/scene/component.h"

namespace engine {

class ShadowMap;

/// Shines along its object's +z.
///
/// A layer has one sun: of those that reach it, the one with the fewest layers, and of equals the one enabled last. Up
/// to four point and spot lights reach a renderer; they cast no shadows and cost far more than `glow` in a model.
///
///     Sun: {position: [0, 0, 20], rotation: [50, -35, 0], Light: {color: "#fff0d0", intensity: 0.6, shadows: true}}
class Light : public Component {
public:
    enum class Kind { sun, point, spot };

    Kind kind = Kind::sun;
    Color color = Color::white;
    float intensity = 0.5f;  ///< With the ambient light, about 1.1 shows a colour at its best.
    LayerMask layers = shared_layers;
    float range = 10;       ///< Of a point or spot light.
    float spot_angle = 30;  ///< The whole cone, in degrees.

    bool shadows = false;
    float shadow_radius = 45;  ///< A sun's shadows fall this far around its own object. Less is sharper.
    float shadow_strength = 1;

    static void describe(Describe<Light>& type);

    /// Made when first asked for, and dropped when the light is disabled.
    ShadowMap& shadow_map();

private:
    void on_enable() override;
    void on_disable() override;

    std::shared_ptr<ShadowMap> shadow_map_;
};

}  // namespace engine
