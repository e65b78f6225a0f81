/*
 * Fades one persistent full-screen image in or out. The static FadeEffect starts the routine on
 * the instance, which must exist by then, and returns a handle that a caller may await.
 */
#include "game/flow/presentation/fade_effect_manager.h"

#include "engine/scene/describe.h"
#include "engine/ui/image.h"

namespace game {

void FadeEffectManager::describe(engine::Describe<FadeEffectManager>& type) {
    type.field("fadeImage", &FadeEffectManager::fadeImage);
    // True during a fade in either direction as well as while the screen is fully covered.
    type.property("covering", [](const FadeEffectManager& fader) { return fader.fadeImage->enabled(); });
    type.method("FadeEffect", &FadeEffectManager::FadeEffect);
}
ENGINE_TYPE(FadeEffectManager);

void FadeEffectManager::on_create() {
    if (!instance) instance = this;
    engine::make_persistent(object());
    fadeImage->set_enabled(false);
}

engine::RoutineHandle FadeEffectManager::FadeEffect(engine::Color color, float time, bool show) {
    return instance->start_routine(instance->fade(color, time, show));
}

engine::Routine FadeEffectManager::fade(engine::Color color, float time, bool show) {
    const float target = show ? 1 : 0;
    for (float elapsed = 0; elapsed < time;) {
        elapsed += engine::Clock::real_delta();
        fadeImage->set_enabled(true);
        // Starts from the opposite end, whatever the current alpha: covering over 0.5 seconds
        // gives 0.5 after 0.25 seconds.
        fadeImage->color = color.with_alpha(engine::lerp(1 - target, target, elapsed / time));
        co_await engine::end_of_frame();
    }
    // Sets the exact end value after the last step's overshoot. With a time of 0 the loop is
    // skipped and this applies at once.
    fadeImage->color = color.with_alpha(target);
    fadeImage->set_enabled(show);
}

}  // namespace game
