/*
 * Edits one line of UTF-8 text, with the caret kept as a byte offset that must lie on a character
 * boundary. `read_keys` applies a frame's typing and keys to a copy of the text and then stores
 * it, and `constrain` brings label, placeholder and caret into line with the result. Positions on
 * screen come from the label's `advance_to`, both for placing the caret and for finding the
 * character under a press.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/typography/utf8.h"

namespace engine::ui {
namespace {

/// The byte at which each character starts, and the end.
std::vector<std::size_t> boundaries(std::string_view text) {
    // `read_character` moves `byte` on to the next character. For a one-byte character followed by
    // a two-byte one, the result is 0, 1, 3; for empty text it is just 0.
    std::vector<std::size_t> bytes{0};
    for (std::size_t byte = 0; byte < text.size(); bytes.push_back(byte)) read_character(text, byte);
    return bytes;
}

std::size_t before(std::string_view text, std::size_t byte) {
    // The last boundary of the prefix is `byte` itself, so the one before it is wanted. Zero is
    // handled apart because its prefix has only one boundary.
    return byte == 0 ? 0 : boundaries(text.substr(0, byte)).rbegin()[1];
}

std::size_t after(std::string_view text, std::size_t byte) {
    if (byte < text.size()) read_character(text, byte);
    return byte;
}

/// The first `room` characters that can be shown.
std::string printable(std::string_view typed, std::size_t room) {
    std::string text;
    for (std::size_t byte = 0; byte < typed.size() && room > 0;) {
        const char32_t character = read_character(typed, byte);
        // Skipped characters take up no room.
        if (character < ' ' || character == 0x7F || character == replacement_character) continue;
        append_character(text, character);
        --room;
    }
    return text;
}

}  // namespace

void InputField::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    move_caret(text_.size());
    on_changed(text_);
}

void InputField::move_caret(std::size_t byte) {
    caret_byte_ = byte;
    caret_moved_at_ = Clock::real_now();
}

void InputField::on_enable() {
    if (auto_select) event_system().select(object());
}

void InputField::on_selected(bool selected) {
    Input::set_typing(selected);
    move_caret(text_.size());
}

void InputField::on_pointer_down(const PointerEvent& pointer) {
    Control::on_pointer_down(pointer);
    const float x = label->to_local(pointer.position).x - label->area().x;
    // Picks the boundary nearest to the press, so a press on the right half of a character puts
    // the caret after it.
    move_caret(std::ranges::min(boundaries(text_), {},
                                [&](std::size_t byte) { return std::abs(label->advance_to(byte) - x); }));
}

void InputField::on_submit() {
    if (!interactable) return;
    // The first submit only selects the field; `on_entered` needs one that arrives while it is
    // selected.
    if (selected()) {
        on_entered(text_);
    } else {
        event_system().select(object());
    }
}

void InputField::read_keys() {
    std::string text = text_;
    std::size_t at = caret_byte_;

    const std::size_t length = boundaries(text).size() - 1;
    const std::size_t limit = max_length > 0 ? static_cast<std::size_t>(max_length) : text.max_size();
    // The `min` keeps the unsigned subtraction from wrapping: 30 characters under a limit of 24
    // leave no room, and the existing text is not cut.
    const std::string typed = printable(Input::text(), limit - std::min(limit, length));
    text.insert(at, typed);
    at += typed.size();

    if (Input::repeated(Key::backspace)) {
        // `at` moves back one character and `end` keeps the old place, so exactly the bytes
        // between are erased. At the start both are 0 and nothing goes.
        const std::size_t end = std::exchange(at, before(text, at));
        text.erase(at, end - at);
    }
    if (Input::repeated(Key::delete_)) text.erase(at, after(text, at) - at);
    if (Input::repeated(Key::left)) at = before(text, at);
    if (Input::repeated(Key::right)) at = after(text, at);
    if (Input::pressed(Key::home)) at = 0;
    if (Input::pressed(Key::end)) at = text.size();

    if (at != caret_byte_) move_caret(at);
    // One event covers all edits of the frame. Handlers get the local copy, which a call to
    // `set_text` from them does not alter.
    if (std::exchange(text_, text) != text) on_changed(text);
}

void InputField::constrain(int axis) {
    if (axis != 0 || !label) return;
    // Caret offsets count bytes of plain text on a single line from the left, so markup, wrapping
    // and fitting are turned off.
    label->rich_text = label->wrap = label->best_fit = false;
    label->align = Place::left;
    label->set_text(text_);
    if (placeholder) placeholder->set_active(text_.empty());

    const float caret_x = label->advance_to(caret_byte_);
    if (caret) {
        caret->set_anchored_position({caret_x, caret->anchored_position().y});
        // Lit for the first 0.6 of each second since the last move, so it stays visible during
        // typing.
        caret->object().set_active(selected() && std::fmod(Clock::real_now() - caret_moved_at_, 1.0) < 0.6);
    }
    Box& line = *label->object().get<Box>();
    const float room = line.width() - (caret ? caret->width() : 0);
    const float hidden = std::max(0.0f, label->advance_to(text_.size()) - room);
    // Slides only as far as the caret needs: with room 100 and the caret at 130, a line at 0 goes
    // to -30. Unselected, the line returns to its start.
    const float slide = selected() ? clamp(line.anchored_position().x, -caret_x, room - caret_x) : 0;
    // Keeps the line from leaving a gap at either end, for instance after text was erased.
    line.set_anchored_position({clamp(slide, -hidden, 0), line.anchored_position().y});
}

void InputField::describe(Describe<InputField>& type) {
    type.extends<Control>();
    type.property("text", &InputField::text, &InputField::set_text);
    type.field("label", &InputField::label);
    type.field("placeholder", &InputField::placeholder);
    type.field("caret", &InputField::caret);
    type.field("max_length", &InputField::max_length);
    type.field("auto_select", &InputField::auto_select);
    type.field("on_changed", &InputField::on_changed);
    type.field("on_entered", &InputField::on_entered);
}
ENGINE_TYPE(InputField);

}  // namespace engine::ui
