/*
 * Checks where boxes end up on the screen, in pixels counted from its bottom left corner. A test
 * hands a YAML map to show(), which builds a canvas and steps the world once, and then compares
 * the screen rectangles of named boxes with worked-out ones through expect_at(). Some tests go on
 * to change the screen, the anchors, the parent or the offsets, and compare again.
 */
#include "engine/ui/layout.h"

#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test.h"

namespace engine::ui {
namespace {

class LayoutTest : public UiTest {
protected:
    // The error of the corner and that of the size are added, so together they must stay below
    // 0.05 pixels.
    void expect_at(std::string_view name, Rect wanted) {
        const Rect found = the<Box>(name).screen_rect();
        EXPECT_LT(distance(found.min(), wanted.min()) + distance(found.size(), wanted.size()), 0.05f)
            << name << " is at " << found.x << ", " << found.y << ", " << found.width << " x " << found.height;
    }
};

TEST_F(LayoutTest, PlacesBoxesByTheirAnchorsOnEveryScreen) {
    show(R"(Middle: {Box: {size: [200, 100], position: [10, 20]}},
            Corner: {Box: {at: top_right, inset: 40, size: 100}},
            Plain: {children: {Bar: {Box: {at: bottom_edge, height: 80, inset: [30, 10]}}}},
            Filled: {Box: {at: fill, inset: [1, 2, 3, 4]}})");
    // The middle of the screen is 720, 540, so x is 720 + 10 - 100 = 630 and y is 540 + 20 - 50 =
    // 510.
    expect_at("Middle", {630, 510, 200, 100});
    expect_at("Corner", {1300, 940, 100, 100});
    expect_at("Bar", {30, 10, 1380, 80});
    expect_at("Filled", {1, 2, 1436, 1074});

    Screen::set_size(1200, 540);
    step();
    // The canvas scales by the smaller ratio to 1440 x 1080, here 540 / 1080 = 0.5 and not 1200 /
    // 1440. The inset becomes 20 and the size 50: 1200 - 20 - 50 = 1130.
    expect_at("Corner", {1130, 470, 50, 50});
    expect_at("Bar", {15, 5, 1170, 40});

    Screen::set_size(720, 1000);
    step();
    EXPECT_EQ(canvas->get<Canvas>()->effective_match(), 0);
    expect_at("Corner", {650, 930, 50, 50});
}

TEST_F(LayoutTest, BoxAndObjectFollowEachOther) {
    show(R"(A: {Box: {at: bottom_left, size: 100, position: [50, 60]}, children: {Inner: {Box: {at: fill, inset: 10}}}},
            B: {Box: {at: top_right, size: 400}})");
    Box& box = the<Box>("A");
    EXPECT_EQ(type_of<Box>().field("at").get(&box).to_string(), "bottom_left") << "as a script reads it";
    const Vec3 position = box.object().position();
    box.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    box.object().set_position(position);
    // Measured from the new anchor to the box's bottom left corner: 50 - 720 = -670 and 60 - 540 =
    // -480.
    EXPECT_EQ(box.anchored_position(), (Vec2{-670, -480}));

    box.object().set_parent(canvas->find("B"), Keep::world_pose);
    step();
    expect_at("A", {50, 60, 100, 100});

    box.set_offset_max(box.offset_max() + Vec2{30, 0});
    expect_at("A", {50, 60, 130, 100});
    expect_at("Inner", {60, 70, 110, 80});
    const Ref<Object> copy = instantiate(box.object(), {.parent = box.object().parent()});
    EXPECT_EQ(copy->get<Box>()->screen_rect(), box.screen_rect());
}

TEST_F(LayoutTest, StacksAndGridsSizeThemselvesAroundTheirActiveChildren) {
    show(R"(
        List: {Box: {at: top_left, width: 300}, Column: {spacing: 10, padding: 20, stretch: true, fit: height},
               children: {First: {Box: {height: 50}}, Off: {Box: {height: 500}, active: false},
                          Second: {Box: {height: 70}}}},
        Tiles: {Box: {at: bottom_left, width: 330}, Grid: {cell: 100, spacing: 10, fit: height},
                children: {A: {Box: {}}, B: {Box: {}}, C: {Box: {}}, D: {Box: {}}}},
        Strip: {Box: {at: bottom_right, height: 10}, Row: {fit: width}, LayoutElement: {min_size: [90, 0]}},
        Bare: {Box: {at: top_right, height: 40}, Column: {fit: width}, children: {Off: {Box: {width: 50}, active: false}}})");
    // 20 + 50 + 10 + 70 + 20 = 170, as the inactive child adds neither its height nor a gap.
    expect_at("List", {0, 910, 300, 170});
    expect_at("Second", {20, 930, 260, 70});
    // Three cells and two gaps take 320 of the 330, so the row starts at 5 and C at 5 + 220. D is
    // alone in its row and centred: (330 - 100) / 2 = 115.
    expect_at("C", {225, 110, 100, 100});
    expect_at("D", {115, 0, 100, 100});
    expect_at("Strip", {1350, 0, 90, 10});
    expect_at("Bare", {1440, 1040, 0, 40});
}

TEST_F(LayoutTest, ALabelGivesWayInAFullRow) {
    show(R"(Row: {Box: {at: bottom_left, size: [200, 60]}, Row: {}, children: {
                Icon: {Box: {size: 60}},
                Label: {Box: {height: 60}, Text: {text: Donaudampfschiff, auto_size: width, best_fit: true, min_size: 9}}}})");
    // The icon keeps its 60, and the label is cut to the 140 that remain, where best_fit shrinks
    // its word.
    expect_at("Label", {60, 0, 140, 60});
    EXPECT_FALSE(the<Text>("Label").overflows());
}

}  // namespace
}  // namespace engine::ui
