#include "engine/render/window.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test.h"

namespace engine::ui {
namespace {

class PaintingTest : public UiTest {
protected:
    Rgba8 pixel(Vec2 position) const { return picture.at(int(middle.x + position.x), int(middle.y + position.y)); }

    engine::Image picture;
};

constexpr Rgba8 black{0, 0, 0}, red{255, 0, 0};

TEST_F(PaintingTest, MasksFillsGroupsAndOrderDecideWhatShows) {
    show(R"(
        Back: {Image: {color: black}},
        Lifted: {Box: {size: 50, position: [-300, 0]}, Canvas: {order: 1}, Image: {color: red}},
        Over: {Box: {size: 100, position: [-300, 0]}, Image: {color: white}, Group: {alpha: 0.5}},
        Hole: {Box: {size: 100}, Image: {sprite: art/ui/circle.svg, color: clear}, Mask: {shaped: true},
               children: {Inside: {Box: {size: 300}, Image: {color: red}}}},
        Pie: {Box: {size: 100, position: [300, 0]}, Image: {color: red, mode: filled, fill: clockwise, fill_amount: 0.25}})");
    picture = capture_screen();
    EXPECT_EQ(pixel({-300, 0}), red);
    EXPECT_NEAR(pixel({-340, 0}).g, 128, 2);
    EXPECT_EQ(pixel({40, 0}), red);
    EXPECT_EQ(pixel({45, 45}), black);
    EXPECT_EQ(pixel({345, 45}), red);
    EXPECT_EQ(pixel({345, -5}), black);
    EXPECT_EQ(pixel({295, 45}), black);
}

TEST_F(PaintingTest, TextStaysRightWhenTheAtlasFillsUp) {
    show(R"(Back: {Image: {color: black}}, Label: {Text: {text: "<color=red>█</color>", size: 300}})");
    for (int frame = 0; frame < 40; ++frame) {
        the<Text>("Label").size += 8;
        picture = capture_screen();
        ASSERT_EQ(pixel({}), red) << frame;
    }
}

}  // namespace
}  // namespace engine::ui
