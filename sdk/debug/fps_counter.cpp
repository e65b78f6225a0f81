/*
 * Counts every update on a Counter and writes its current rate to the text, so the rate shown is
 * that of update itself.
 */
#include "sdk/debug/fps_counter.h"

#include "engine/scene/describe.h"

namespace nubo {

ENGINE_TYPE(FPSCounter);

void FPSCounter::on_start() {
    _text = object().get<engine::ui::Text>();
    _counter.emplace("");
}

void FPSCounter::update() {
    _counter->Increment();
    _counter->UpdateRate();
    _text->set_text(std::to_string(_counter->CurrentRate()));
}

}  // namespace nubo
