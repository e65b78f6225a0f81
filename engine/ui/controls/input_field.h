#pragma once

#include <string>

#include "engine/ui/box.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/text.h"

namespace engine::ui {

/// One line of editable text. Hot keys rest while it is selected.
///
///     InputField: {label: View/Label, placeholder: View/Hint, caret: View/Label/Caret, max_length: 24}
class InputField final : public Control, public SubmitHandler {
public:
    Ref<Text> label;           ///< With a box that fills a masked parent: it slides to keep the caret in view.
    Ref<Object> placeholder;   ///< Active while the text is empty.
    Ref<Box> caret;            ///< A child of the label, anchored to its left.
    int max_length = 0;        ///< Characters that can be typed; 0 for any number.
    bool auto_select = false;  ///< Takes the keyboard whenever it is enabled.
    Event<const std::string&> on_changed;
    Event<const std::string&> on_entered;  ///< By the Enter key.

    static void describe(Describe<InputField>& type);

    const std::string& text() const { return text_; }
    void set_text(std::string text);

private:
    void on_enable() override;
    void constrain(int axis) override;
    bool selected_by_press() const override { return true; }
    void on_selected(bool selected) override;
    void read_keys() override;
    void on_pointer_down(const PointerEvent& pointer) override;
    void on_submit() override;
    void move_caret(std::size_t byte);

    std::string text_;
    std::size_t caret_byte_ = 0;
    double caret_moved_at_ = 0;  ///< Real time; the caret blinks from then on.
};

}  // namespace engine::ui
