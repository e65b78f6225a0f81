/*
 * Swaps the material when tracking starts or stops, then lowers its alpha over two seconds. A new
 * change restarts the fade.
 */
#include "sdk/samples/field/active_area.h"

#include "engine/scene/describe.h"
#include "sdk/utility/renderer_extension.h"

namespace nubo {

void ActiveArea::describe(engine::Describe<ActiveArea>& type) {
    type.field("magnetTracker", &ActiveArea::magnetTracker);
    type.field("Active", &ActiveArea::Active);
    type.field("Inactive", &ActiveArea::Inactive);
    type.property("_fading", &ActiveArea::_fading);
}
ENGINE_TYPE(ActiveArea);

void ActiveArea::on_start() {
    if (!magnetTracker) return set_enabled(false);
    _renderer = object().get<engine::Renderer>();
    _startAlpha = Active->color().a;
}

void ActiveArea::update() {
    const bool tracking = magnetTracker->IsTracking();
    // The stored state starts as false, so a magnet that is absent from the beginning causes no
    // flash.
    if (tracking != std::exchange(_magnetPreviousTrackingState, tracking)) {
        _renderer->set_shared_material(tracking ? Active : Inactive);
        _fading = true;
        _fadingTime = 0;
    }
    if (!_fading) return;
    RendererExtension::SetAlpha(*_renderer, engine::lerp(_startAlpha, 0, _fadingTime / _fadingDuration));
    // Tested before the time advances, so the frame that reaches two seconds still sets its alpha.
    _fading = _fadingTime < _fadingDuration;
    _fadingTime += engine::Clock::delta();
}

}  // namespace nubo
