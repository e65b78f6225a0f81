/*
 * Lays out immediate-mode controls by moving a cursor rectangle. size notes what the next control
 * asks for, the drawing methods call take to turn that into a real rectangle, and right or ln then
 * move on by the size of that last control. Because right and ln also clear the asked size, size
 * has to be called after them. Number fields keep half-typed text in a static map from one pass to
 * the next, and the vector and uniform editors are built from those fields.
 */
#include "morlinx/media/editing/edit.h"

#include <algorithm>
#include <cmath>

#include "morlinx/core/log.h"
#include "morlinx/core/maths/rect_extensions.h"
#include "morlinx/core/text/string_extensions.h"

namespace zun {

namespace gui = engine::gui;
using engine::Rect;

namespace {

constexpr float wide_number = 60, narrow_number = 40;

gui::Style label_style;

// Moves only the left edge. With x 10, width 200, a label 50 wide and spacing.x 3, the rest starts
// at 66 and still ends at 210, so it is 144 wide.
Rect right_of_label(Rect rect, std::string_view label) {
    if (label.empty()) return rect;
    return Rect::from_min_max({rect.x + Edit::SizeOf(label).x + 2 * Edit::spacing.x, rect.y}, rect.max());
}

// Removes one whole code point: first its trailing bytes of the form 10xxxxxx, then its lead byte.
// An empty string stays empty.
void drop_last_character(std::string& utf8) {
    while (!utf8.empty() && (utf8.back() & 0xC0) == 0x80) utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

// The number fields read this before they draw their text field, so that the key belongs to the
// control about to be made.
int next_field_key() { return gui::next_control_id() + 1; }

std::string text_to_show(int key, std::string of_value) {
    const auto pending = Edit::numberFields.find(key);
    return pending != Edit::numberFields.end() ? pending->second : of_value;
}

// Text is cut only when an entry for the key already exists. A refused "5x" is therefore stored on
// the first pass, loses its x on the second, and is read as 5 and erased on the third.
void keep_pending(int key, std::string text, bool may_become_number) {
    if (Edit::numberFields.contains(key) && !may_become_number) drop_last_character(text);
    Edit::numberFields[key] = std::move(text);
}

/// How the numbers of a uniform are laid out.
struct Grid {
    int per_row = 1000;
    int rows_per_block = 1000;  ///< An empty line follows each block.
};

// For FloatN, 10 numbers give side 3 and (10 + 2) / 3 = 4 per row, so the rows hold 4, 4 and 2.
// Rounding the division up keeps the number of rows from exceeding side.
Grid grid_for(Uniform::Type type, int count) {
    if (Uniform::isGrid(type)) return {Uniform::perLine(type)};
    if (type == Uniform::Type::MatrixN) return {4, 4};
    if (type == Uniform::Type::VectorN) return {4, 10000};
    if (type != Uniform::Type::FloatN) return {};
    // Near a square; fewer than five make one row.
    const int side = count >= 5 ? static_cast<int>(std::sqrt(count)) : 10000;
    return {std::max(side, (count + side - 1) / side)};
}

}  // namespace

// The last control starts out as the whole area, so a right or ln before the first control would
// step past all of it.
Edit::Edit(Rect a) : cv(a), c{a.x, a.y, 0, 0}, l(a) {
    if (!initialized) Initialize();
}

void Edit::Initialize() {
    label_style.rich_text = true;
    style = {};
    initialized = true;
    LN = 16;
}

void Edit::print(std::string_view message) { Log::Info(message); }

void Edit::space(float x, float y) {
    c.x += x;
    c.y += y;
}

// Steps by the height of the last control, not by LN, so a taller control pushes the next line
// further down. After one 16 high at y 10, with spacing.y 3, the next line starts at 29.
float Edit::ln(float n) {
    c = {cv.x, c.y + l.height * n + spacing.y, 0, 0};
    return cv.max().y - c.y;
}

void Edit::xln(float xx, float n) {
    ln(n);
    c.x = xx;
}

float Edit::right(float x) {
    c = {c.x + (x < 0 ? l.width : x) + spacing.x, c.y, 0, 0};
    return cv.max().x - c.x;
}

void Edit::size(float w, float h) {
    c.width = w;
    c.height = h;
}

// Leaves the cursor's position alone and clears only the size, so a second control drawn without
// right or ln lands on the same spot.
Rect Edit::take(float automatic_height) {
    l = {c.x, c.y, c.width < 1 ? cv.max().x - c.x : c.width, c.height < 1 ? automatic_height : c.height};
    size(0, 0);
    return l;
}

Rect Edit::Reserve(float w, float h) {
    size(w > 0 ? w : c.width, h > 0 ? h : c.height);
    return take(LN);
}

Rect Edit::NextControlArea(std::string_view lab) {
    const Rect asked = c;
    take(LN);
    // Restores the cursor but not l, so a following right or ln measures from this rectangle as if
    // a control had been drawn there.
    c = asked;
    return right_of_label(l, lab);
}

Rect Edit::Size() const { return RectExtensions::Merge(cv, l); }

Rect Edit::LastSize() const { return Rect::from_min_max(cv.min(), l.max()); }

engine::Vec2 Edit::SizeOf(std::string_view text) { return gui::measure(text, 0, style); }

float Edit::HeightOf(std::string_view text) const { return gui::measure(text, cv.width, style).y; }

void Edit::name(std::string n) { gui::name_next_control(std::move(n)); }

// Fires on the release of k0, with control still held at that moment, and only if the focused
// control was given this name through name.
bool Edit::ctrl(engine::Key k0, std::string_view n) {
    return engine::Input::released(k0) && engine::Input::held(engine::Key::control) && gui::focused_control() == n;
}

float Edit::Label(std::string_view s) {
    gui::label(take(LN), s, label_style);
    return SizeOf(s).x;
}

std::string Edit::TextField(std::string s, std::string_view lab) {
    const Rect whole = take(LN);
    if (!lab.empty()) gui::label(whole, lab, label_style);
    return gui::text_field(right_of_label(whole, lab), std::move(s), style.align);
}

std::string Edit::TextArea(std::string s) { return gui::text_area(take(2 * LN), std::move(s)); }

bool Edit::Button(std::string_view lab, int /*opts*/) { return gui::button(take(LN), lab); }

bool Edit::Toggle(bool v, std::string_view lab, int /*opts*/) {
    // Without this an unsized toggle would reach to the right edge; 20 leaves room for the box
    // beside the text.
    if (c.width < 1) c.width = SizeOf(lab).x + 20;
    return gui::toggle(take(LN), v, lab);
}

float Edit::FloatField(float value, std::string_view lab, int /*gridcell*/) {
    const int key = next_field_key();
    std::string text = TextField(text_to_show(key, StringExtensions::AsString(value)), lab);
    const auto separators = std::ranges::count(text, '.') + std::ranges::count(text, ',');
    // A second separator is cut off with what follows the last point: "1.2.3" becomes "1.2".
    if (separators > 1) text = text.substr(0, text.rfind('.'));

    // "1." stays pending even if it parses, because showing the value again as text could lose the
    // point before the next digit is typed.
    if (StringExtensions::AsFloat(text, value) && !text.ends_with('.')) {
        numberFields.erase(key);
    } else {
        keep_pending(key, text, StringExtensions::LikeFloat(text));
    }
    return value;
}

int Edit::IntField(int value, std::string_view lab, int /*gridcell*/) {
    const int key = next_field_key();
    const std::string text = TextField(text_to_show(key, StringExtensions::AsString(value)), lab);
    if (StringExtensions::AsInt(text, value)) {
        numberFields.erase(key);
    } else {
        // A lone minus sign is let through as the start of a negative number.
        keep_pending(key, text, text == "-" || StringExtensions::LikeInt(text));
    }
    return value;
}

/// True when its button was pressed.
bool Edit::path_field(std::string& s, std::string_view lab) {
    // From the left edge, with spacing.x 3, this leaves 27 for the button, which takes the rest of
    // the line.
    size(cv.width - 30);
    // Written back before the button is drawn, so that the caller passes the text as just edited
    // to the chooser.
    s = TextField(std::move(s), lab);
    right();
    return Button("...");
}

std::string Edit::FilePathField(std::string s, std::string_view lab, std::string_view tit, Filter flt) {
    return path_field(s, lab) ? SelectFile(tit, s, flt) : s;
}

std::string Edit::FolderPathField(std::string s, std::string_view lab, std::string_view tit, Filter flt) {
    return path_field(s, lab) ? SelectFolder(tit, s, flt) : s;
}

std::string Edit::SelectFile(std::string_view, std::string path, Filter) { return path; }

std::string Edit::SelectFolder(std::string_view, std::string path, Filter) { return path; }

Value Edit::ValueField(Value e, Field::Type t) {
    const auto edit = [this](float& number) {
        size(wide_number);
        number = FloatField(number);
    };
    if (t == Field::Type::Float) edit(e.f);
    if (t == Field::Type::Vector3) {
        for (int axis = 0; axis < 3; ++axis) {
            // Moving on only between the axes leaves the last one as the last control, so the
            // caller follows with right or ln as after a single field.
            if (axis > 0) right();
            edit(e.f3[axis]);
        }
    }
    return e;
}

// Draws the count on a line of its own, then returns the cursor to the column where it began. The
// result is kept within 0 and most, whatever is typed.
int Edit::count_field(int count, int most) {
    const float line_start = c.x;
    size(60);
    Label("count: ");
    right();
    size(30);
    count = std::clamp(IntField(count), 0, most);
    xln(line_start);
    return count;
}

Uniform::Value Edit::UniformValueField(Uniform::Value u, Uniform::Type t) {
    if (!Uniform::isValue(t)) return u;
    const float line_start = c.x;

    int count = Uniform::compos(t);
    // For the kinds of variable length, compos gives the upper limit, and also the count shown
    // while there are no numbers yet.
    if (Uniform::isValueN(t)) count = count_field(u.f ? static_cast<int>(u.f->size()) : count, count);
    if (!u.f) u.f.emplace();
    // Lowering the count discards the numbers past it.
    u.f->resize(count);

    const Grid grid = grid_for(t, count);
    const bool compact = Uniform::isGrid(t) || Uniform::isValueN(t);
    // style is static and shared by all Edits, so the alignment is put back once the numbers are
    // drawn.
    const gui::Align alignment = style.align;
    if (compact) style.align = gui::Align::center;
    size(compact ? narrow_number : wide_number);
    for (int drawn = 0; float& number : *u.f) {
        number = FloatField(number);
        if (++drawn % grid.per_row != 0) {
            right();
        } else {
            xln(line_start);
            // The second xln leaves the empty line between blocks. With 4 per row and 4 rows per
            // block, it comes after the 16th number.
            if (drawn / grid.per_row % grid.rows_per_block == 0) xln(line_start);
        }
        // Asked for again each time, as right and xln have cleared it. When the last row is not
        // full, this request is still standing after the loop and goes to the next control unless
        // the cursor is moved first.
        size(compact ? narrow_number : wide_number);
    }
    style.align = alignment;
    return u;
}

void Edit::UniformField(Uniform& u) {
    size(100);
    Label(fmt::format("<i>{}</i>  <b>{} :</b>", Uniform::type_name(u.type), u.name));
    right();
    u.value = UniformValueField(u.value, u.type);
}

}  // namespace zun
