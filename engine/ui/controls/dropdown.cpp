/*
 * Shows the chosen option in a caption and unfolds a list with one copy of `item` for each option.
 * A click on a copy folds the list and goes through `set_value`, which clamps the index, renews
 * the caption and raises `on_changed`. Folding destroys the copies, so each unfolding reads
 * `options` afresh.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"

namespace engine::ui {
namespace {

void show(const Dropdown::Option& option, Ref<Text> label, Ref<Image> icon) {
    if (label) label->set_text(option.text);
    if (!icon) return;
    icon->sprite = option.image;
    icon->set_enabled(option.image != nullptr);
}

}  // namespace

Dropdown::Option Dropdown::Option::from_data(const Value& data) {
    if (!data.is_map()) return {data.as_text(), {}};
    data.allow_keys({"text", "image"});
    return {data.at("text").as_text(), decode<std::shared_ptr<Sprite>>(data["image"])};
}

void Dropdown::set_value(int index) {
    // With three options, 7 becomes 2. With none, the upper bound is held at 0, so the index is 0.
    index = std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
    if (std::exchange(value_, index) == index) return;
    show_caption();
    on_changed(index);
}

void Dropdown::show_caption() {
    const auto index = static_cast<std::size_t>(value_);
    // `options` can be changed directly, so the value may lie past its end; an empty option is
    // shown then.
    show(index < options.size() ? options[index] : Option{}, caption, caption_image);
}

void Dropdown::constrain(int axis) {
    if (axis == 0) show_caption();
}

void Dropdown::on_disable() {
    Control::on_disable();
    fold();
}

void Dropdown::on_submit() {
    // Folding comes before the check of `interactable`, so an open list can be closed even when
    // the control no longer responds.
    if (list->active()) return fold();
    if (interactable && !options.empty()) unfold();
}

void Dropdown::unfold() {
    for (int index = 0; const Option& option : options) {
        // The copies become active siblings of `item`, which itself is left as it is.
        const Ref<Object> copy = instantiate(*item, {.parent = item->parent(), .active = true});
        const Ref<Object> icon = copy->find_descendant("Icon"), check = copy->find_descendant("Check");
        show(option, copy->get_in_children<Text>(Inactive::include), icon ? icon->get<Image>() : nullptr);
        if (check) check->set_active(index == value_);
        copy->get<Button>()->on_click.add(*this, [this, index] {
            // Folds first, so that handlers of `on_changed` find the list closed.
            fold();
            set_value(index);
        });
        items_.push_back(copy);
        ++index;
    }
    list->set_active(true);
}

void Dropdown::fold() {
    if (list) list->set_active(false);
    // `items_` is emptied before the copies are destroyed, so folding again, as on disabling,
    // finds none.
    for (const Ref<Object>& copy : std::exchange(items_, {})) destroy(copy);
}

void Dropdown::describe(Describe<Dropdown>& type) {
    type.extends<Control>();
    type.field("options", &Dropdown::options);
    type.property("value", &Dropdown::value, &Dropdown::set_value);
    type.field("caption", &Dropdown::caption);
    type.field("caption_image", &Dropdown::caption_image);
    type.field("list", &Dropdown::list);
    type.field("item", &Dropdown::item);
    type.field("on_changed", &Dropdown::on_changed);
}
ENGINE_TYPE(Dropdown);

}  // namespace engine::ui
