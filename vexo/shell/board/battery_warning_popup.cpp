#include "vexo/shell/board/battery_warning_popup.h"

#include <cstdint>

#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/stage.h"
#include "engine/ui/text.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/connected_board.h"

namespace vexo {
namespace {

/// What is fainter than this hides nothing.
constexpr float least_alpha = 0.2f;
/// A touchable veil over most of the screen, such as a dialog's dimmer, is a background, not a control.
constexpr float veil_share = 0.5f;

}  // namespace

void BatteryWarningPopup::on_start() {
    GenericGamePopup::on_start();
    // A wired board reports on its own thread.
    ConnectedBoard::instance()->dlv_info->OnBatteryStatusChange.add(*this, [self = engine::Ref(*this)] {
        engine::post([self] {
            if (self) self->Check();
        });
    });
}

void BatteryWarningPopup::Check() {
    if (ConnectedBoard::instance()->is_battery_charging()) return;
    level = static_cast<float>(ConnectedBoard::instance()->get_battery_level());
    if (lastLevel < 0) lastLevel = level;
    if (level > batteryThreshold) return;

    levelDiff = std::exchange(firstCheck, false) ? batteryDecay : levelDiff + lastLevel - level;
    lastLevel = level;
    const bool warns = levelDiff >= batteryDecay;
    if (warns && !IsOpen()) Open();
    if (warns || levelDiff < 0) levelDiff = 0;
}

BatteryWarningPopup::Hidden BatteryWarningPopup::hidden_under(engine::Rect area) const {
    const engine::Object& bubble = object().child(0);
    const engine::Vec2 screen = engine::Screen::size();
    Hidden hidden;
    engine::ui::stage().for_each_shown([&](const engine::ui::Shown& shown) {
        const engine::ui::Graphic& graphic = shown.graphic;
        if (graphic.object().is_within(bubble) || shown.alpha < least_alpha) return;
        const engine::Rect rect = shown.visible_rect();
        const engine::Rect shared = rect.intersection(area);
        if (shared.width <= 0 || shared.height <= 0) return;
        const bool large = rect.width * rect.height >= veil_share * screen.x * screen.y;
        const engine::Ref<engine::ui::Control> control = graphic.object().get_in_parents<engine::ui::Control>();
        if (shown.touchable && large && shared == area) {
            // A dimmer in front: what lies behind it is out of play already.
            hidden = {};
        } else if (const auto* text = dynamic_cast<const engine::ui::Text*>(&graphic)) {
            if (!text->text().empty() && text->color.a >= least_alpha) hidden.things.push_back(text->plain_text());
        } else if (control && (shown.touchable || graphic.color.a >= least_alpha)) {
            // Every picture of a button is the button, and its own area is often clear, and yet it takes the touch.
            hidden.things.push_back(control->object().path());
        } else if (!large && graphic.color.a >= least_alpha) {
            ++hidden.pictures;
        }
    });
    return hidden;
}

std::vector<std::string> BatteryWarningPopup::Covers() const {
    if (!IsOpen()) return {};
    return hidden_under(object().child(0).get<engine::ui::Box>()->screen_rect()).things;
}

void BatteryWarningPopup::stand_clear(bool afresh) {
    // On showing it takes the first place that hides least; afterwards it moves only to leave more in sight.
    std::size_t least =
        afresh ? SIZE_MAX : hidden_under(object().child(0).get<engine::ui::Box>()->screen_rect()).cost();
    if (least == 0) return;
    const engine::ui::Box* best = nullptr;
    for (const engine::Ref<engine::Object>& spot : spots) {
        const engine::Ref<engine::ui::Box> box = spot ? spot->get<engine::ui::Box>() : nullptr;
        if (!box) continue;
        const std::size_t cost = hidden_under(box->screen_rect()).cost();
        if (cost >= least) continue;
        best = box.get();
        least = cost;
        if (least == 0) break;
    }
    if (!best) return;
    engine::ui::Box& place = *object().child(0).get<engine::ui::Box>();
    place.set_anchors(best->anchor_min(), best->anchor_max());
    place.set_pivot(best->pivot());
    place.set_size_delta(best->size_delta());
    place.set_anchored_position(best->anchored_position());
}

void BatteryWarningPopup::update() {
    const bool open = IsOpen();
    if (open) stand_clear(!was_open);
    was_open = open;
}

void BatteryWarningPopup::describe(engine::Describe<BatteryWarningPopup>& type) {
    type.extends<GenericGamePopup>();
    type.field("batteryThreshold", &BatteryWarningPopup::batteryThreshold);
    type.field("batteryDecay", &BatteryWarningPopup::batteryDecay);
    type.field("spots", &BatteryWarningPopup::spots);
    type.property("level", &BatteryWarningPopup::level);
    type.property("Covers", &BatteryWarningPopup::Covers);
    type.method("Check", &BatteryWarningPopup::Check);
}
ENGINE_TYPE(BatteryWarningPopup);

}  // namespace vexo
