/*
 * Lists the atmosphere's fields for scene data, and adds it to the render stage's list while it is
 * enabled.
 */
#include "engine/render/atmosphere.h"

#include "engine/render/pipeline/render_system.h"
#include "engine/scene/describe.h"

namespace engine {

void Atmosphere::describe(Describe<Atmosphere>& type) {
    type.field("ambient_sky", &Atmosphere::ambient_sky);
    type.field("ambient_ground", &Atmosphere::ambient_ground);
    type.field("rim", &Atmosphere::rim);
    type.field("fog", &Atmosphere::fog);
    type.field("fog_start", &Atmosphere::fog_start);
    type.field("fog_end", &Atmosphere::fog_end);
    type.field("horizon", &Atmosphere::horizon);
    type.field("middle", &Atmosphere::middle);
    type.field("zenith", &Atmosphere::zenith);
    // Runs from the horizon at 0 up to straight overhead at 90.
    type.field("sky_height", &Atmosphere::sky_height).in("°").range(1, 90);
    type.field("glow", &Atmosphere::glow);
    type.field("glow_direction", &Atmosphere::glow_direction);
    type.field("wind", &Atmosphere::wind);
}
ENGINE_TYPE(Atmosphere);

// The list holds plain pointers, so `on_disable` must take out what this puts in. Appending keeps
// the one enabled last at the back.
void Atmosphere::on_enable() { render_system().stage.atmospheres.push_back(this); }
void Atmosphere::on_disable() { std::erase(render_system().stage.atmospheres, this); }

}  // namespace engine
