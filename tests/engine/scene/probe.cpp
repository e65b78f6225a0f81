/*
 * Registers the probe's fields and `note` by name, so that YAML and bound calls reach them;
 * `each_update` is not registered and is set from C++.
 */
#include "tests/engine/scene/probe.h"

#include "engine/scene/describe.h"

namespace engine {

void Probe::Limits::describe(Describe<Limits>& type) {
    type.field("shots", &Limits::shots);
    type.field("seconds", &Limits::seconds).in("s").range(0, 600);
}

void Probe::describe(Describe<Probe>& type) {
    type.field("shy", &Probe::shy);
    type.field("mood", &Probe::mood);
    type.field("limits", &Probe::limits);
    type.field("friends", &Probe::friends);
    type.field("target", &Probe::target);
    type.field("on_poke", &Probe::on_poke);
    type.method("note", &Probe::note);
    // Being static, the diary would otherwise carry notes into the next world.
    type.on_new_world([] { diary_.clear(); });
}
ENGINE_TYPE(Probe);

}  // namespace engine
