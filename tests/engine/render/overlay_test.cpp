#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "engine/render/painter.h"
#include "tests/engine/render/picture_test.h"

namespace {

using namespace engine;
using Overlay = support::PictureTest;

TEST_F(Overlay, ClipsAndMasksNest) {
    const auto painting = on_paint_overlay().subscribe([](Painter& painter) {
        const Vertex2D upper_left[] = {{{0, 0}}, {{0, 64}}, {{64, 64}}},
                       upper_right[] = {{{0, 64}}, {{64, 64}}, {{64, 0}}};
        const std::uint32_t triangle[] = {0, 1, 2};
        painter.push_mask(upper_left, triangle);
        painter.push_mask(upper_right, triangle);
        painter.draw_rect({0, 0, 64, 64}, Color::green);
        painter.pop_mask();
        painter.push_clip({0, 0, 64, 40});
        painter.push_clip({0, 20, 64, 64});
        painter.draw_rect({0, 0, 64, 64}, Color::blue);
        painter.pop_clip();
        painter.pop_clip();
        painter.pop_mask();
        painter.draw_rect({28, 0, 8, 8}, Color::white);
    });
    const Image picture = capture_screen();
    EXPECT_EQ(picture.at(32, 56), green);
    EXPECT_EQ(picture.at(4, 30), blue);
    EXPECT_EQ(picture.at(4, 14), background);
    EXPECT_EQ(picture.at(60, 30), background);
    EXPECT_EQ(picture.at(32, 4), white);
}

class Form : public Component {
public:
    int clicks = 0;
    std::string digits;

private:
    void on_gui() override {
        clicks += gui::button({0, 0, 60, 20}, "Go");
        gui::name_next_control("number");
        digits = gui::text_field({0, 30, 60, 20}, digits);
        std::erase_if(digits, [](char c) { return c > '9'; });
    }
};

TEST_F(Overlay, TheImmediateGuiTakesClicksAndTextWithoutAWindow) {
    const auto form = create_object("Form")->add<Form>();
    const auto click = [&](Vec2 at) {
        Input::feed_motion(0, at);
        step(2);
        Input::feed_button(0, PointerButton::left, true);
        Input::feed_button(0, PointerButton::left, false);
        step(3);
    };
    click({30, 54});
    EXPECT_EQ(form->clicks, 1);
    EXPECT_NE(capture_screen().at(3, 54), background);

    click({30, 24});
    EXPECT_EQ(gui::focused_control(), "number");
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

}  // namespace
