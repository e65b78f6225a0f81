#include "engine/input/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "tests/protocol/recorder.h"
#include "tests/sdk/board_test.h"

namespace nubo {
namespace {

class Cursor : public support::BothLinks {
protected:
    void SetUp() override {
        BothLinks::SetUp();
        screen = spawn(R"(
            use: ui/canvas
            NuboInput: {}
            NuboInputModule: {NuboCursorObject: Cursor}
            children:
              Middle: {Box: {size: [420, 128]}, Image: {}, Button: {}}
              Slider: {use: ui/slider, Box: {position: [0, -270]}}
              Cursor: {Box: {size: 80}, Image: {}, NuboCursor: {}}
        )");
        heard.listen(screen->find("Middle")->get<engine::ui::Button>()->on_click, "click");
    }

    void move_to(float x, float z) {
        board().set_toy(sim::ToyPose{{x, 1, z}});
        run_for(0.5);
    }
    void tap_circle(double seconds) {
        board().press(sim::Button::circle, seconds);
        run_for(0.3);
    }

    engine::Ref<engine::Object> screen;
    support::Recorder heard;
};
INSTANTIATE_TEST_SUITE_P(Over, Cursor, Cursor::links(), Cursor::link_name);

TEST_P(Cursor, CircleSubmitsTheButtonUnderTheMagnet) {
    move_to(20, -11);
    EXPECT_TRUE(support::near(screen->find("Cursor")->position(), {engine::Screen::size().x, 0, 0}, 0.5f));
    tap_circle(0.1);
    EXPECT_EQ(heard.take(), "");

    move_to(0, 0);
    tap_circle(0.1);
    tap_circle(0);
    EXPECT_EQ(heard.take(), "click; click");
}

TEST_P(Cursor, GoesHalfTheWayToTheMagnetInEachFrame) {
    move_to(20, -11);
    board().set_toy(sim::ToyPose{{0, 1, 0}});
    const float middle = engine::Screen::size().x / 2;
    const auto left = [&] { return screen->find("Cursor")->position().x - middle; };
    std::vector<float> ways;
    for (int frame = 0; frame < 30 && ways.size() < 3; ++frame) {
        step();
        if (left() < middle - 0.01f) ways.push_back(left());
    }
    ASSERT_EQ(ways.size(), 3u);
    EXPECT_NEAR(ways[1] / ways[0], 0.5f, 0.01f);
    EXPECT_NEAR(ways[2] / ways[1], 0.5f, 0.01f);
}

TEST_P(Cursor, CountsPressesThatFollowWithinHalfASecond) {
    struct Tally : engine::Component, engine::ui::PressHandler {
        std::vector<int> counts;
        void on_pointer_down(const engine::ui::PointerEvent& pointer) override {
            counts.push_back(pointer.click_count);
        }
    };
    const auto tally = screen->find("Middle")->add<Tally>();
    move_to(0, 0);
    for (const double gap : {0.4, 0.6, 0.2}) {
        board().press(sim::Button::circle);
        run_for(gap);
    }
    EXPECT_EQ(tally->counts, (std::vector{1, 2, 1}));
}

TEST_P(Cursor, DragsWhileCircleIsHeld) {
    const auto slider = screen->find("Slider")->get<engine::ui::Slider>();
    move_to(0, -5.5f);
    board().set_button(sim::Button::circle, true);
    settle();
    move_to(15, -5.5f);
    board().set_button(sim::Button::circle, false);
    settle();
    move_to(-15, -5.5f);
    EXPECT_EQ(slider->value(), slider->max);
}

TEST_P(Cursor, BeginsADragOnlyOnceItHasMovedFromWhereItPressed) {
    struct Dragged : engine::Component, engine::ui::PressHandler, engine::ui::DragHandler {
        int begun = 0;
        float moved = 0;
        void on_begin_drag(const engine::ui::PointerEvent&) override { ++begun; }
        void on_drag(const engine::ui::PointerEvent& pointer) override { moved += pointer.motion.x; }
    };
    const auto dragged = screen->find("Middle")->add<Dragged>();
    move_to(3, 0);
    board().set_button(sim::Button::circle, true);
    run_for(0.5);
    EXPECT_EQ(dragged->begun, 0) << "a press held still is no drag";
    const float from = screen->find("Cursor")->position().x;
    move_to(0, 0);
    EXPECT_EQ(dragged->begun, 1);
    EXPECT_NEAR(dragged->moved, screen->find("Cursor")->position().x - from, 0.5f) << "each frame tells its motion";
}

TEST_P(Cursor, DisablesItselfWhenItIsNotSetUp) {
    const auto object = spawn("{NuboCursor: {}, NuboInputModule: {}}");
    step();
    EXPECT_FALSE(object->component(0).enabled());
    EXPECT_FALSE(object->component(1).enabled());
}

}  // namespace
}  // namespace nubo
