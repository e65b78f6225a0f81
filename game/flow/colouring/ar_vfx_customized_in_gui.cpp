/*
 * Plays the reveal of a newly coloured model as one timed routine: hide, whirl, white flash, show.
 * While the model is hidden, GUI_ARGame::vfxTransition is set, and the AR screen keeps its preview
 * buttons locked. Disabling the object stops the routine and undoes whatever step it had reached.
 */
#include "game/flow/colouring/ar_vfx_customized_in_gui.h"

#include "engine/scene/describe.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "game/flow/audio/audio_manager.h"
#include "game/flow/colouring/gui_ar_game.h"
#include "game/flow/presentation/fade_effect_manager.h"

namespace game {
namespace {

engine::RoutineHandle flash(bool cover) { return FadeEffectManager::FadeEffect(engine::Color::white, 0.2f, cover); }

}  // namespace

void AR_VFX_Customized_InGui::describe(engine::Describe<AR_VFX_Customized_InGui>& type) {
    type.field("ps", &AR_VFX_Customized_InGui::ps);
}
ENGINE_TYPE(AR_VFX_Customized_InGui);

engine::Routine AR_VFX_Customized_InGui::Effect() {
    Hide(object(), true);
    GUI_ARGame::vfxTransition = true;
    co_await engine::real_seconds(0.5);

    AudioManager::I()->PlaySample("FX_Transformation");
    // The whirl hangs from the grandparent, outside this object, so hiding the renderers here does
    // not touch it.
    const auto whirl = instantiate(ps->object(), {.parent = object().parent()->parent(), .active = true});
    ps = whirl->get<engine::ParticleSystem>();
    ps->play();
    co_await engine::real_seconds(3);

    // Marks the time in which the screen is turning white, so that on_disable knows whether it has
    // to fade the white away.
    flashing_ = true;
    co_await flash(true);
    flashing_ = false;
    // The model comes back while the white covers the screen, so the change itself is not seen.
    Hide(object(), false);
    GUI_ARGame::vfxTransition = false;
    co_await flash(false);
}

void AR_VFX_Customized_InGui::Hide(engine::Object& t, bool hide) {
    // Switches the renderers and not the object: deactivating the object would run on_disable,
    // which stops the effect.
    for (const auto& renderer : t.get_all_in_children<engine::Renderer>(engine::Inactive::include)) {
        renderer->set_enabled(!hide);
    }
}

/// An effect that is cut short leaves neither the buttons locked, nor the model hidden, nor the screen white.
void AR_VFX_Customized_InGui::on_disable() {
    stop_routines();
    // If the flag was already clear, the model has been shown again and there is nothing to undo.
    // The flag is cleared even when the world is shutting down.
    if (!std::exchange(GUI_ARGame::vfxTransition, false) || engine::world().shutting_down()) return;
    Hide(object(), false);
    if (std::exchange(flashing_, false)) flash(false);
}

}  // namespace game
