#pragma once

#include "engine/audio/audio_source.h"
#include "game/mechanics/gadgets/logic/multiplexer.h"
#include "game/mechanics/gadgets/wiring/activatable_animator.h"

namespace game {

/// Each activation switches it on or off. While it runs, it activates its output at every physics step.
class Engine : public GO_IActivatable {
public:
    engine::Ref<Multiplexer> output;
    engine::Ref<Activatable_Animator> gears, button;
    /// It does not start the engine: it only presses the button at the start, and keeps the level's hint for longer.
    bool is_on = false;

    static void describe(engine::Describe<Engine>& type);

    void activate(IActivator* activator) override;
    void on_activation_end(bool stop) override;
    /// For the end of a level. Nothing happens unless it runs.
    void StopEngine();
    /// Whether the running sound goes on. If not, it stops the source.
    bool AudioCallback(engine::AudioSource& source) const;

private:
    void on_start() override;
    void fixed_update() override;
    void start_sound();

    bool on_status = false;
    bool workingSound = false;
};

}  // namespace game
