#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

/// The developers' immediate-mode GUI, for use inside `Component::on_gui`, where Dear ImGui may also be called
/// directly. It runs in every frame from `start_rendering` on, with or without a window. Rectangles are in pixels from
/// the top left. Controls are told apart by the order in which they are drawn.
namespace engine::gui {

enum class Align { left, center, right };

struct Style {
    float font_size = 13;
    Color color = Color::white;
    Align align = Align::left;
    bool middle = false;     ///< Centred vertically instead of at the top.
    bool rich_text = false;  ///< Tags such as <b> are left out instead of shown.
};

/// Wrapped to the rectangle's width.
void label(Rect rect, std::string_view text, const Style& style = {});
void box(Rect rect, std::string_view title = {});
/// True in the frame in which it is clicked.
bool button(Rect rect, std::string_view text);
/// These return the value as edited.
bool toggle(Rect rect, bool on, std::string_view text);
std::string text_field(Rect rect, std::string text, Align align = Align::left);
std::string text_area(Rect rect, std::string text);

/// The size that a text takes; `wrap_width` 0 never wraps.
Vec2 measure(std::string_view text, float wrap_width = 0, const Style& style = {});

/// The number that the next control will have: the same in every frame that draws the same controls before it.
int next_control_id();
void name_next_control(std::string name);
/// The name of the text field that has the keyboard; empty when none has, or it has no name.
const std::string& focused_control();

/// Whether the pointer is over a control or window of this GUI, or one of them has the keyboard.
bool wants_pointer();
bool wants_keyboard();

struct Shown {
    Rect rect;
    std::string text;
    bool is_control = false;
};
/// The labels, boxes and controls of the latest frame, for scripts and tests.
const std::vector<Shown>& shown();
/// Adds to them the widget that was just drawn by calling Dear ImGui directly.
void note_last_widget(std::string_view text);

}  // namespace engine::gui
