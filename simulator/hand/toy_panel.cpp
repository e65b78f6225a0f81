/*
 * Each frame settles which parts of the panel show, then copies the board's LEDs and tag onto it.
 * While the panel is not wanted, F1 does nothing and the chosen form is kept for its return.
 */
#include "simulator/hand/toy_panel.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/ui/image.h"
#include "simulator/board/tabletop.h"

namespace sim {
namespace {

constexpr engine::Color unlit{0.27f, 0.22f, 0.2f};

}  // namespace

void ToyPanel::describe(engine::Describe<ToyPanel>& type) {
    type.field("panel", &ToyPanel::panel);
    type.field("details", &ToyPanel::details);
    type.field("leds", &ToyPanel::leds);
    type.field("tag_labels", &ToyPanel::tag_labels);
    type.property("form", &ToyPanel::form_);
}
ENGINE_TYPE(ToyPanel);

void ToyPanel::update() {
    const bool wanted = is_wanted();
    if (wanted && engine::Input::pressed(engine::Key::f1)) {
        form_ = form_ == Form::brief ? Form::full : form_ == Form::full ? Form::hidden : Form::brief;
    }
    panel->set_active(wanted && form_ != Form::hidden);
    details->set_active(form_ == Form::full);
    if (!panel->active()) return;

    const Board& board = engine::world().system<Tabletop>().board();
    const LedMatrix::Picture picture = board.leds();
    for (int i = 0; i < std::ssize(picture); ++i) {
        // The picture runs the opposite way to the children, so child 0 shows its last LED.
        const engine::Color light = to_color(picture[picture.size() - 1 - i]);
        // The dimmer the LED, the more of the unlit colour is mixed in: a brightest channel of
        // 0.25 adds three quarters of it, a full one none.
        const float darkness = 1 - std::max({light.r, light.g, light.b});
        leds->child(i).get<engine::ui::Image>()->color = (light + unlit * darkness).with_alpha(1);
    }
    // A tag beyond the list shows no label at all.
    for (std::size_t id = 0; id < tag_labels.size(); ++id) tag_labels[id]->set_active(id == board.tag().value_or(0));
}

}  // namespace sim
