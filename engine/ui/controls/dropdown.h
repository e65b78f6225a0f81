#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/control.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui {

/// A choice from a list that unfolds. The caption follows `options` and the value by itself.
///
///     Dropdown: {options: [Wand, Catapult], caption: Label, list: List, item: List/Content/Item}
class Dropdown final : public Control, public SubmitHandler {
public:
    /// In data: a text, or `{text: ..., image: ...}`.
    struct Option {
        std::string text;
        std::shared_ptr<Sprite> image;

        static Option from_data(const Value& data);
    };

    std::vector<Option> options;
    Ref<Text> caption;
    Ref<Image> caption_image;
    Ref<Object> list;  ///< Active while it is unfolded. A click on any part of it but an item folds it.
    /// An inactive `Button` inside the list, copied for each option. Its first `Text` and its descendant "Icon" show
    /// the option, and its descendant "Check" marks the chosen one.
    Ref<Object> item;
    Event<int> on_changed;

    static void describe(Describe<Dropdown>& type);

    int value() const { return value_; }
    /// Clamped to the options there are.
    void set_value(int index);

private:
    void on_disable() override;
    void constrain(int axis) override;
    void on_pointer_click(const PointerEvent&) override { on_submit(); }
    void on_submit() override;
    void unfold();
    void fold();
    void show_caption();

    int value_ = 0;
    std::vector<Ref<Object>> items_;
};

}  // namespace engine::ui
