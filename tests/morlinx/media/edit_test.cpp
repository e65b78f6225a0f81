/*
 * Draws the controls of Edit on a panel in a running world, feeds them pointer, key and text
 * input, and compares the rectangles and values that come out. A test hands show() a draw
 * function, the panel runs it over the same 600 by 400 area each time, and shown() reports the
 * rectangles. Number fields keep unfinished text in a static map of Edit, which outlives a test,
 * so the fixture empties it first. The last test needs no GUI: it blends and copies the described
 * fields of a struct.
 */
#include "morlinx/media/editing/edit.h"

#include <algorithm>
#include <map>

#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "engine/scene/describe.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Input;
using engine::Rect;

// The draw function is empty until show() sets it, and calling an empty std::function throws, so
// no GUI pass may run before that.
struct Panel : engine::Component {
    std::function<void(Edit&)> draw;

    void on_gui() override {
        Edit edit({10, 10, 600, 400});
        draw(edit);
    }
};

class Editing : public support::WorldTest {
protected:
    Editing() {
        engine::start_rendering();
        Edit::numberFields.clear();
    }

    // The new function is in place before any frame runs. Tests capture their locals by reference,
    // so an earlier function, whose locals may be gone, must not be drawn again.
    void show(std::function<void(Edit&)> draw) {
        panel_->draw = std::move(draw);
        step(2);
    }

    /// Clicks into the first control, so that what is typed next replaces its text.
    void select_all() {
        // The pointer's y counts up from the bottom of the screen and the GUI's counts down from
        // the top. 18 below the top is the middle of the first row, which spans 10 to 26.
        Input::feed_motion(0, {300, engine::Screen::size().y - 18});
        step(2);
        for (const bool down : {true, false}) Input::feed_button(0, engine::PointerButton::left, down);
        step(4);
        for (const bool down : {true, false}) {
            for (const auto key : {engine::Key::control, engine::Key::a}) Input::feed_key(key, down);
            step(4);
        }
    }

    void type(std::string_view keys) {
        // Feeding one character at a time makes the field deal with each intermediate text, such
        // as "1" and then "1.", instead of only the finished one.
        for (const char key : keys) {
            Input::feed_text({key});
            step(4);
        }
    }

    static std::vector<Rect> shown() {
        std::vector<Rect> rects;
        for (const auto& each : engine::gui::shown()) rects.push_back(each.rect);
        return rects;
    }

private:
    engine::Ref<Panel> panel_ = spawn("{}")->add<Panel>();
};

TEST_F(Editing, TheCursorWalksItsArea) {
    // Rows are 16 high and 3 apart, so the second starts at 10 + 16 + 3 = 29. The 50 holds for "a"
    // alone; "b" starts at 10 + 50 + 3 = 63 and takes the remaining 547. The text area is 32 high,
    // which puts "c" at 29 + 32 + 3 = 64.
    show([](Edit& e) {
        e.Label("wide");
        e.ln();
        e.size(50);
        e.Button("a");
        e.right();
        e.TextArea("b");
        e.xln(20);
        e.Button("c");
        e.ln();
        e.FilePathField("a.png");
        e.ln();
        e.size(1);
        e.Button("d");
        e.right(0);
        e.Button("e");
    });
    // A path's field leaves room for its button; a size below 1 is the default, and 1 is not; a step right of 0 is
    // the spacing alone.
    EXPECT_EQ(shown(), (std::vector<Rect>{{10, 10, 600, 16},
                                          {10, 29, 50, 16},
                                          {63, 29, 547, 32},
                                          {20, 64, 590, 16},
                                          {10, 83, 570, 16},
                                          {583, 83, 27, 16},
                                          {10, 102, 1, 16},
                                          {13, 102, 597, 16}}));
}

TEST_F(Editing, AFloatFieldKeepsAnUnfinishedNumber) {
    float value = 7;
    show([&value](Edit& e) { value = e.FloatField(value); });
    select_all();
    type("1.");
    // The text "1." already has the value 1, but the field must remember the point, or the next
    // frame would redraw it as "1" and the 5 would make 15.
    EXPECT_TRUE(value == 1 && Edit::numberFields.size() == 1);
    type("5");
    EXPECT_TRUE(value == 1.5f && Edit::numberFields.empty());
    // "1.5." is no number, so the last good value has to stay.
    type(".");
    EXPECT_EQ(value, 1.5f);
}

TEST_F(Editing, AnIntFieldKeepsAMinusAndUndoesALetter) {
    int value = 7;
    show([&value](Edit& e) { value = e.IntField(value); });
    select_all();
    type("-");
    type("q");
    // The letter is dropped while the lone minus, which is no number yet, stays in the map, so
    // that the 4 completes it to -4.
    step(3);
    ASSERT_EQ(Edit::numberFields.size(), 1u);
    EXPECT_EQ(Edit::numberFields.begin()->second, "-");
    type("4");
    EXPECT_EQ(value, -4);
}

TEST_F(Editing, UniformsAreLaidOutInGrids) {
    using enum Uniform::Type;
    // Here given is the count of floats supplied and rows the expected cells in each row. A
    // Kernel3 shows 9 cells even when given 2. Among the FloatN cases, 3 and 4 values stay on one
    // row, while 5, 10 and 100 use the square root rounded up: 3, 4 and 10 columns.
    const struct {
        Uniform::Type type;
        int given;
        std::vector<int> rows;
    } cases[] = {{Kernel3, 2, {3, 3, 3}},
                 {FloatN, 3, {3}},
                 {FloatN, 4, {4}},
                 {FloatN, 5, {3, 2}},
                 {FloatN, 10, {4, 4, 2}},
                 {FloatN, 100, std::vector(10, 10)},
                 {VectorN, 6, {4, 2}},
                 {Texture2D, 4, {}},
                 {FloatN, 0, {}},
                 {Matrix, 16, {4, 4, 4, 4}},
                 {MatrixN, 32, {4, 4, 4, 4, 0, 4, 4, 4, 4}}};
    for (const auto& c : cases) {
        Uniform uniform{.name = "u", .type = c.type, .value = {std::vector<float>(c.given, 3)}};
        show([&uniform](Edit& e) { e.UniformField(uniform); });
        // Cells are recognised by their width of 40 and grouped by y; the map's ordering then
        // yields the rows from top to bottom.
        std::map<float, int> in_row;
        for (const Rect& rect : shown()) {
            if (rect.width == 40) ++in_row[rect.y];
        }
        // A 0 stands for the empty line between two blocks of rows.
        std::vector<int> rows;
        std::optional<float> last_y, line;
        for (const auto& [y, count] : in_row) {
            // The first gap between two rows sets the normal spacing. With rows 19 apart, for
            // example, a gap of 38 exceeds 28.5 and counts as an empty line.
            if (last_y && !line) line = y - *last_y;
            if (last_y && line && y - *last_y > 1.5f * *line) rows.push_back(0);
            rows.push_back(count);
            last_y = y;
        }
        EXPECT_EQ(rows, c.rows);
        // Drawing must leave the supplied floats as they were, also where the grid has more cells
        // than floats.
        if (c.given > 0) EXPECT_EQ(uniform.value.f->at(1), 3);
        EXPECT_EQ(std::ranges::count(shown(), 30.f, &Rect::width), Uniform::isValueN(c.type)) << "the count's field";
    }
}

TEST_F(Editing, AValueShowsANumberForEachOfItsParts) {
    for (const auto& [type, numbers] : {std::pair{Field::Type::Float, 1}, {Field::Type::Vector3, 3}}) {
        Value value;
        value.f3 = {1, 2, 3};
        show([&value, type](Edit& e) { value = e.ValueField(value, type); });
        EXPECT_EQ(std::ranges::count(shown(), 60.f, &Rect::width), numbers);
        // All three parts must survive, even when the type is Float and one number is drawn.
        EXPECT_EQ(value.f3, (engine::Vec3{1, 2, 3}));
    }
}

struct Look {
    float glow = 0;
    engine::Color tint;
    engine::Vec3 place;

    static void describe(engine::Describe<Look>& type) {
        type.field("place", &Look::place);
        type.field("glow", &Look::glow);
        type.field("tint", &Look::tint);
    }
};

TEST(Field, BlendsFloatsAndColoursAndCopiesEverything) {
    const engine::Type& type = engine::type_of<Look>();
    const std::vector<Field> fields(type.fields().begin(), type.fields().end());
    Look a, b{4, engine::Color::white, {1, 2, 3}}, result;
    // Halfway from 0 to 4 the glow is 2. The place is not blended, or it would be {0.5, 1, 1.5}.
    Field::Lerp(fields, {&type, &result}, {&type, &a}, {&type, &b}, 0.5f);
    EXPECT_TRUE(result.glow == 2 && result.tint == engine::Color::gray && result.place == engine::Vec3::zero);
    Field::Copy(fields, {&type, &result}, {&type, &b});
    EXPECT_EQ(result.place, b.place);
}

}  // namespace
}  // namespace zun
