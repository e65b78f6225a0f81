/*
 * Checks what is drawn over the screen at three levels: the painter's pixels, the strokes it
 * lists, and the immediate GUI built on them. Pixel tests subscribe to the overlay's painting,
 * capture the 64 by 64 screen and read single points. The veil test needs no picture, as it has a
 * painter list its strokes and inspects those. The GUI tests feed input and then step frames so
 * that the controls can react before their state is read. Painter, pointer and captured picture
 * count y from the bottom, while the GUI's rectangles count it from the top.
 */
#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "tests/engine/render/picture_test.h"

namespace {

using namespace engine;
using Overlay = support::PictureTest;

TEST_F(Overlay, ClipsAndMasksNest) {
    const auto painting = on_paint_overlay().subscribe([](Painter& painter) {
        // The first triangle is where y exceeds x, the second where x + y exceeds 64. Together
        // they leave the wedge at the top, which holds (32, 56).
        const Vertex2D upper_left[] = {{{0, 0}}, {{0, 64}}, {{64, 64}}},
                       upper_right[] = {{{0, 64}}, {{64, 64}}, {{64, 0}}};
        const std::uint32_t triangle[] = {0, 1, 2};
        painter.push_mask(upper_left, triangle);
        painter.push_mask(upper_right, triangle);
        painter.draw_rect({0, 0, 64, 64}, Color::green);
        painter.pop_mask();
        painter.push_clip({0, 0, 64, 40});
        // Nested clips narrow each other: what is left is the band from y 20 to 40, still under
        // the first mask. So (4, 30) is painted, (4, 14) is below the band, and (60, 30) is
        // outside the mask.
        painter.push_clip({0, 20, 64, 64});
        painter.draw_rect({0, 0, 64, 64}, Color::blue);
        painter.pop_clip();
        painter.pop_clip();
        painter.pop_mask();
        // Lies outside the first mask's triangle, so it shows only if the pops have undone the
        // masks.
        painter.draw_rect({28, 0, 8, 8}, Color::white);
    });
    const Image picture = capture_screen();
    EXPECT_EQ(picture.at(32, 56), green);
    EXPECT_EQ(picture.at(4, 30), blue);
    EXPECT_EQ(picture.at(4, 14), background);
    EXPECT_EQ(picture.at(60, 30), background);
    EXPECT_EQ(picture.at(32, 4), white);
}

TEST_F(Overlay, ARectShowsAllOfItsPictureUprightUnlessToldWhichPart) {
    const auto picture = std::make_shared<Texture>(TextureSpec{2, 2});
    // Without blending between pixels, each quarter of the screen has one plain colour to compare.
    picture->filter = TextureFilter::nearest;
    picture->set_pixel(0, 1, Color::red);  // The top row, since rows count from the bottom.
    picture->set_pixel(1, 1, Color::green);
    picture->set_pixel(0, 0, Color::blue);
    picture->set_pixel(1, 0, Color::white);
    // The painting callback reads both variables by reference at each capture, so changing them
    // between captures changes what is drawn.
    Rect part = {0, 0, 1, 1};
    bool whole = true;
    const auto painting = on_paint_overlay().subscribe([&](Painter& painter) {
        if (whole)
            painter.draw_rect({0, 0, 64, 64}, Color::white, picture);
        else
            painter.draw_rect({0, 0, 64, 64}, Color::white, picture, part);
    });
    for (const bool told : {false, true}) {
        whole = !told;
        const Image shown = capture_screen();
        EXPECT_EQ(shown.at(16, 48), red) << told;
        EXPECT_EQ(shown.at(48, 48), green) << told;
        EXPECT_EQ(shown.at(16, 16), blue) << told;
        EXPECT_EQ(shown.at(48, 16), white) << told;
    }
    // Stretched over the whole screen, this part leaves white in opposite corners; any of the
    // other three pixels would show another colour.
    part = {0.5f, 0, 0.5f, 0.5f};  // The lower right pixel alone.
    whole = false;
    for (const auto [x, y] : {std::pair{4, 4}, {60, 60}}) EXPECT_EQ(capture_screen().at(x, y), white) << x << ", " << y;
}

TEST(Veil, IsAFlatQuadInOneColourOverAllOfTheScreen) {
    const Color dim{0.1f, 0.2f, 0.3f, 0.5f};
    const auto picture = std::make_shared<Texture>(Image(2, 2, Rgba8{255, 255, 255, 255}));
    // Takes the corners in the order given, so a case can lay them either way round or slanted.
    // The default colour is the same as dim.
    const auto quad = [](std::array<Vec2, 4> corners, Rgba8 color = to_rgba8(Color{0.1f, 0.2f, 0.3f, 0.5f})) {
        std::array<Vertex2D, 4> vertices;
        for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], {}, color};
        return vertices;
    };
    struct Case {
        const char* what;
        std::function<void(Painter&)> paint;
        // Empty where no veil may be found. A rectangle takes six indices, so one drawn second in
        // a stroke starts at 6.
        std::optional<std::pair<std::size_t, std::size_t>> veil;  // The stroke, and the first of its indices.
    };
    const Case cases[] = {
        {"past every edge", [&](Painter& p) { p.draw_rect({-1, -1, 66, 66}, dim); }, std::pair{0, 0}},
        {"the screen exactly", [&](Painter& p) { p.draw_rect({0, 0, 64, 64}, dim); }, std::pair{0, 0}},
        {"short of the left", [&](Painter& p) { p.draw_rect({0.5f, 0, 64, 64}, dim); }, {}},
        {"short of the bottom", [&](Painter& p) { p.draw_rect({0, 0.5f, 64, 64}, dim); }, {}},
        {"short of the right", [&](Painter& p) { p.draw_rect({0, 0, 63.5f, 64}, dim); }, {}},
        {"short of the top", [&](Painter& p) { p.draw_rect({0, 0, 64, 63.5f}, dim); }, {}},
        {"after a rectangle in the same stroke",
         [&](Painter& p) {
             p.draw_rect({4, 4, 8, 8}, Color::white);
             p.draw_rect({0, 0, 64, 64}, dim);
         },
         std::pair{0, 6}},
        {"after a picture",
         [&](Painter& p) {
             // Going from a picture to none starts a new stroke, so the veil is the first thing in
             // stroke 1.
             p.draw_rect({4, 4, 8, 8}, Color::white, picture);
             p.draw_rect({0, 0, 64, 64}, dim);
         },
         std::pair{1, 0}},
        {"the first of two",
         [&](Painter& p) {
             // The last rectangle covers the screen in one colour too, but the first is the one
             // expected; the check of the colour also tells them apart.
             p.draw_rect({0, 0, 64, 64}, dim);
             p.draw_rect({0, 0, 64, 64}, Color::red, picture);
             p.draw_rect({0, 0, 64, 64}, Color::blue);
         },
         std::pair{0, 0}},
        {"turned the other way round, as the UI lays it",
         [&](Painter& p) { p.draw_quads(quad({Vec2{0, 0}, {64, 0}, {64, 64}, {0, 64}})); }, std::pair{0, 0}},
        {"a picture", [&](Painter& p) { p.draw_rect({0, 0, 64, 64}, Color::white, picture); }, {}},
        {"added to what lies under it",
         [&](Painter& p) { p.draw_quads(quad({Vec2{0, 0}, {0, 64}, {64, 64}, {64, 0}}), {}, Blend::additive); },
         {}},
        {"clipped",
         [&](Painter& p) {
             p.push_clip({0, 0, 32, 64});
             p.draw_rect({0, 0, 64, 64}, dim);
             p.pop_clip();
         },
         {}},
        {"masked",
         [&](Painter& p) {
             const Vertex2D corner[] = {{{0, 0}}, {{0, 64}}, {{64, 64}}};
             const std::uint32_t triangle[] = {0, 1, 2};
             p.push_mask(corner, triangle);
             p.draw_rect({0, 0, 64, 64}, dim);
             p.pop_mask();
         },
         {}},
        {"slanted", [&](Painter& p) { p.draw_quads(quad({Vec2{-9, -1}, {-1, 70}, {70, 80}, {80, -9}})); }, {}},
        {"shaded from one colour to another",
         [&](Painter& p) {
             std::array<Vertex2D, 4> shaded = quad({Vec2{0, 0}, {0, 64}, {64, 64}, {64, 0}});
             shaded[2].color = Rgba8{0, 0, 0, 128};
             p.draw_quads(shaded);
         },
         {}},
    };
    for (const Case& each : cases) {
        std::vector<Painter::Stroke> strokes;
        // This painter writes its strokes to the list and paints nothing, so the test needs no
        // screen. The list is read after the flush.
        Painter painter({64, 64}, {.listed = &strokes, .paints = false});
        each.paint(painter);
        painter.flush();
        const std::optional<Painter::Veil> veil = Painter::veil_of(strokes, {64, 64});
        // Stops the test on a mismatch, since the lines below read both optionals.
        ASSERT_EQ(veil.has_value(), each.veil.has_value()) << each.what;
        if (!veil) continue;
        EXPECT_EQ(std::pair(veil->stroke, veil->first), *each.veil) << each.what;
        // The colour passes through 8 bits a channel on its way into a vertex, so the expected one
        // is rounded the same way.
        EXPECT_EQ(veil->color, to_color(to_rgba8(dim))) << each.what;
    }
}

// Keeps the outcome of its controls in public fields, where the test can read it between frames.
class Form : public Component {
public:
    int clicks = 0;
    std::string digits;

private:
    void on_gui() override {
        clicks += gui::button({0, 0, 60, 20}, "Go");
        gui::name_next_control("number");
        digits = gui::text_field({0, 30, 60, 20}, digits);
        // Drops characters above '9', letters among them. The shortened text is what the field is
        // given on its next call, so the field has to take it over from its caller.
        std::erase_if(digits, [](char c) { return c > '9'; });
        gui::label({0, 60, 60, 20}, "<b>Go</b> <i>on</i>", {.rich_text = true});
    }
};

TEST_F(Overlay, TheImmediateGuiTakesClicksAndTextWithoutAWindow) {
    const auto form = create_object("Form")->add<Form>();
    const auto click = [&](Vec2 at) {
        // The pointer is moved and frames are stepped before the press, so that the GUI knows what
        // lies under it. Press and release then arrive together, with no frame between them.
        Input::feed_motion(0, at);
        step(2);
        Input::feed_button(0, PointerButton::left, true);
        Input::feed_button(0, PointerButton::left, false);
        step(3);
    };
    // The button spans 0 to 20 from the top, which is 44 to 64 from the bottom, with its middle at
    // 54. By the same count the field's middle is at 24.
    click({30, 54});
    EXPECT_EQ(form->clicks, 1);
    EXPECT_TRUE(std::ranges::any_of(gui::shown(), [](const gui::Shown& shown) { return shown.text == "Go on"; }))
        << "a label shows its rich text without the tags";
    EXPECT_EQ(gui::measure("<b>Go</b> <i>on</i>", 0, {.rich_text = true}), gui::measure("Go on"));
    EXPECT_NE(capture_screen().at(3, 54), background);

    click({30, 24});
    EXPECT_EQ(gui::focused_control(), "number");
    // Leaves "42" once the letter is refused, so two backspaces empty the field. Had the "x"
    // stayed inside it, they would leave "4".
    for (const char* typed : {"4", "x", "2"}) {
        Input::feed_text(typed);
        step();
    }
    Input::feed_key(Key::backspace, true);
    Input::feed_key(Key::backspace, false);
    step(2);
    Input::feed_key(Key::backspace, true);
    step();
    EXPECT_EQ(form->digits, "") << "the refused letter must not linger in the field";
    Input::feed_text("7");
    step();
    EXPECT_EQ(form->digits, "7");
}

// Accepts whatever is typed and has the screen's full width, so that text at the right and at the
// left lie far apart.
class AlignedField : public Component {
public:
    std::string text = "7";

private:
    void on_gui() override {
        gui::name_next_control("aligned");
        text = gui::text_field({0, 20, 64, 20}, text, gui::Align::right);
    }
};

TEST_F(Overlay, AnAlignedFieldShowsItsTextAsAlignedButWhileItIsTypedInFromTheLeft) {
    const auto field = create_object("Form")->add<AlignedField>();
    // The columns of the field's brightest pixels: those of its text.
    const auto text_columns = [&] {
        step(2);
        const Image picture = capture_screen();
        int brightest = 0, from = 64, to = -1;
        // The first pass finds the brightest pixel and the second takes the columns with more than
        // three quarters of that, so no text colour has to be known. If no pixel qualifies, from
        // stays 64 and to stays -1.
        for (int pass = 0; pass < 2; ++pass) {
            // The field covers rows 24 to 43 from the bottom; two at each edge are left out.
            for (int y = 26; y < 42; ++y) {  // Rows count from the bottom, as do the pointer's.
                for (int x = 0; x < 64; ++x) {
                    const int bright = picture.at(x, y).r + picture.at(x, y).g + picture.at(x, y).b;
                    if (pass == 0) brightest = std::max(brightest, bright);
                    if (pass == 1 && bright > brightest * 3 / 4) from = std::min(from, x), to = std::max(to, x);
                }
            }
        }
        return std::pair{from, to};
    };
    const auto [left, right] = text_columns();
    EXPECT_GT(left, 40) << "to the right while nobody types in it";
    // The middle of the field, which lies 30 from the top and so 34 from the bottom.
    Input::feed_motion(0, {32, 34});
    step(2);
    Input::feed_button(0, PointerButton::left, true);
    Input::feed_button(0, PointerButton::left, false);
    step(2);
    EXPECT_EQ(gui::focused_control(), "aligned");
    const auto [typing_left, typing_right] = text_columns();
    // Read together with the first measurement, this shows that the text has moved across; that it
    // is still "7" shows that the click changed only where it is drawn.
    EXPECT_LT(typing_right, 24) << "from the left while it has the keyboard, where the text cursor is";
    EXPECT_EQ(field->text, "7");
}

}  // namespace
