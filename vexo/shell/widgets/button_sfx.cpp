/*
 * Hooks `PlaySound` to the button's click at start and plays a random clip through one shared or
 * assigned audio source.
 */
#include "vexo/shell/widgets/button_sfx.h"

#include "engine/base/random.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/player_settings.h"

namespace vexo {

void ButtonSFX::on_start() {
    const auto hub = HubFields::instance();
    // A source set in data wins over the hub's.
    if (!source && hub) source = hub->nuboAudio;
    object().get<engine::ui::Button>()->on_click.add(*this, &ButtonSFX::PlaySound);
}

void ButtonSFX::PlaySound() {
    const auto settings = PlayerSettings::instance();
    // Stays silent if anything needed is absent, and ensures that the random range below is not
    // empty.
    if (clips.empty() || !source || !settings || !settings->get_sfx_on()) return;
    source->clip = clips[static_cast<std::size_t>(engine::rng().range(0, static_cast<int>(clips.size())))];
    source->play();
}

void ButtonSFX::describe(engine::Describe<ButtonSFX>& type) {
    type.field("source", &ButtonSFX::source);
    type.field("clips", &ButtonSFX::clips);
    type.method("PlaySound", &ButtonSFX::PlaySound);
}
ENGINE_TYPE(ButtonSFX);

}  // namespace vexo
