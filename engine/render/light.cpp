/*
 * Describes a light's settings for data files and keeps enabled lights in the render system's
 * stage.
 */
#include "engine/render/light.h"

#include "engine/render/pipeline/render_system.h"
#include "engine/render/pipeline/shadow_map.h"
#include "engine/scene/describe.h"

namespace engine {

void Light::describe(Describe<Light>& type) {
    type.field("kind", &Light::kind);
    type.field("color", &Light::color);
    type.field("intensity", &Light::intensity);
    type.field("layers", &Light::layers);
    type.field("range", &Light::range);
    type.field("spot_angle", &Light::spot_angle);
    type.field("shadows", &Light::shadows);
    type.field("shadow_radius", &Light::shadow_radius);
    type.field("shadow_strength", &Light::shadow_strength);
}
ENGINE_TYPE(Light);

ShadowMap& Light::shadow_map() {
    if (!shadow_map_) shadow_map_ = std::make_shared<ShadowMap>();
    return *shadow_map_;
}

// Added at the end, so the list keeps the order of enabling.
void Light::on_enable() { render_system().stage.lights.push_back(this); }

// The list holds bare pointers, so a light must leave it here. The next call of shadow_map makes a
// new map.
void Light::on_disable() {
    std::erase(render_system().stage.lights, this);
    shadow_map_.reset();
}

}  // namespace engine
