/*
 * Holds small timing helpers: a wait in real time, the frame rate setting and two on-screen
 * readouts that are refreshed on every update.
 */
#include "game/flow/presentation/screen_utilities.h"

#include "engine/render/window.h"
#include "engine/scene/describe.h"
#include "engine/ui/text.h"

namespace game {

using engine::Clock;

engine::Routine WaitForRealSeconds(float time) {
    // The deadline is fixed once, so uneven frames do not add up. A time of zero or less ends
    // without waiting.
    for (const double end = Clock::real_now() + time; Clock::real_now() < end;) co_await engine::next_frame();
}

void Vsync::describe(engine::Describe<Vsync>& type) { type.field("Hz", &Vsync::Hz); }
ENGINE_TYPE(Vsync);

void Vsync::on_create() {
    Clock::set_frame_rate(Hz);
    // The value counts display refreshes per frame: on a 60 Hz display, 2 gives 30 frames a second
    // and 1 gives 60.
    engine::set_vertical_sync(Hz == 30 ? 2 : Hz == 60 ? 1 : 0);
}

void UI_FPS::describe(engine::Describe<UI_FPS>& type) { type.field("text", &UI_FPS::text); }
ENGINE_TYPE(UI_FPS);

void UI_FPS::update() { text->set_text(fmt::format("{} ms", Clock::delta() * 1000)); }

void TimeToUIText::describe(engine::Describe<TimeToUIText>& type) { type.field("text", &TimeToUIText::text); }
ENGINE_TYPE(TimeToUIText);

void TimeToUIText::update() {
    // Zero means not started: the first update takes the real clock, and later ones add up frame
    // deltas, so any drift between the two shows.
    unscaled_time_ = unscaled_time_ > 0 ? unscaled_time_ + Clock::real_delta() : Clock::real_now();
    text->set_text(fmt::format("Time (scaled|unscaled|real time) = {:06.3f} | {:06.3f} | {:06.3f}", Clock::now(),
                               unscaled_time_, Clock::real_now()));
}

}  // namespace game
