/*
 * Draws small scenes and compares single pixels of the captured screen with the colours that
 * should show there. Most scenes have a black image named Back behind everything, so black means
 * that nothing else was drawn at a spot. Sprites and textures made in code are assigned after
 * show() has built the scene and before capture_screen() fills `picture`, from which pixel() and
 * count_in_row() read. Sample points lie well inside an area or just beyond its edge, so that
 * smoothing at edges does not matter.
 */
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test.h"

namespace engine::ui {
namespace {

class PaintingTest : public UiTest {
protected:
    // Positions count from the middle of the screen, with y upwards. It reads the last capture, so
    // a change to the scene shows here only after `picture` is taken again.
    Rgba8 pixel(Vec2 position) const { return picture.at(int(middle.x + position.x), int(middle.y + position.y)); }
    /// Of the pixels of a row, from the middle out to `reach` on each side.
    int count_in_row(float y, float reach, Rgba8 colour) const {
        int count = 0;
        // Both ends are included: a reach of 145 looks at 291 pixels.
        for (float x = -reach; x <= reach; ++x) count += pixel({x, y}) == colour;
        return count;
    }

    engine::Image picture;
};

constexpr Rgba8 black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0};

/// A sprite of 30 x 30 pixels, each of which `colour` gives from the bottom left.
std::shared_ptr<Sprite> sprite_of(const std::function<Rgba8(int x, int y)>& colour, float border = 0) {
    engine::Image image(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) image.at(x, y) = colour(x, y);
    }
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(image));
    // The same width on all four sides, in pixels of the sprite. Zero leaves no part that is kept
    // from stretching.
    sprite->border = {border, border, border, border};
    return sprite;
}

TEST_F(PaintingTest, MasksFillsGroupsAndOrderDecideWhatShows) {
    show(R"(
        Back: {Image: {color: black}},
        Lifted: {Box: {size: 50, position: [-300, 0]}, Canvas: {order: 1}, Image: {color: red}},
        Over: {Box: {size: 100, position: [-300, 0]}, Image: {color: white}, Group: {alpha: 0.5}},
        Hole: {Box: {size: 100}, Image: {sprite: art/ui/circle.svg, color: clear}, Mask: {shaped: true},
               children: {Inside: {Box: {size: 300}, Image: {color: red}}}},
        Pie: {Box: {size: 100, position: [300, 0]}, Image: {color: red, mode: filled, fill: clockwise, fill_amount: 0.25}},
        Faded: {Box: {size: 100, position: [0, -300]}, Group: {alpha: 0.5},
                children: {Letter: {Box: {at: fill}, Text: {text: "█", color: white, size: 80}}}},
        Clear: {Box: {size: 100, position: [-300, 300]},
                Text: {text: "<color=white>█</color>", color: "#ff000080", size: 80}},
        Off: {Box: {size: 100, position: [300, -300]}, Image: {color: white}, Button: {interactable: false}})");
    picture = capture_screen();
    // Over comes later and covers the same spot, but the canvas of order 1 lifts the red box above
    // it.
    EXPECT_EQ(pixel({-300, 0}), red);
    // 40 from the centre is outside the red box, which reaches 25, and inside the white one, which
    // reaches 50. White at half alpha over black gives about 128.
    EXPECT_NEAR(pixel({-340, 0}).g, 128, 2);
    // The circle has a radius of 50. A point at 40, 0 is within it, while 45, 45 is about 64 from
    // the centre and cut off, though the red child covers both. The mask works by shape even
    // though its own image is clear.
    EXPECT_EQ(pixel({40, 0}), red);
    EXPECT_EQ(pixel({45, 45}), black);
    // A quarter filled clockwise starts at the top and covers the upper right quarter alone; the
    // next two points lie just below and just left of it.
    EXPECT_EQ(pixel({345, 45}), red);
    EXPECT_EQ(pixel({345, -5}), black);
    EXPECT_EQ(pixel({295, 45}), black);
    EXPECT_NEAR(pixel({0, -300}).g, 128, 2) << "a group fades its text too";
    // The tag replaces the red of the text but not its alpha of 0x80, so white comes out at half
    // strength. Were the alpha replaced too, this would be 255.
    EXPECT_NEAR(pixel({-300, 300}).g, 128, 2) << "a text's own alpha fades the colours of its tags";
    EXPECT_NEAR(pixel({300, -300}).g, 128, 2) << "a control that cannot be used is faded";
}

TEST_F(PaintingTest, CanvasesOfEqualOrderAreDrawnAsTheyCame) {
    show("Back: {Image: {color: black}}");
    spawn("{Box: {}, Canvas: {}, children: {Red: {Box: {size: 100}, Image: {color: red}}}}");
    spawn("{Box: {}, Canvas: {order: 0}, children: {Green: {Box: {size: 50}, Image: {color: green}}}}");
    picture = capture_screen();
    // A canvas without an order counts as 0, so both are equal and the later one lies on top. The
    // green box reaches 25 from the middle, which leaves red at 40.
    EXPECT_EQ(pixel({}), green);
    EXPECT_EQ(pixel({40, 0}), red);
}

TEST_F(PaintingTest, ASlicedSpriteKeepsItsBordersWholeAndATiledOneRepeatsFromItsStart) {
    show(R"(Back: {Image: {color: black}},
            Sliced: {Box: {size: 300, position: [-300, 0]}, Image: {}},
            Tiled: {Box: {size: [300, 60], position: [300, 0]}, Image: {mode: tiled}},
            Narrow: {Box: {size: [10, 100], position: [0, 300]}, Image: {}},
            Flat: {Box: {size: [100, 10], position: [0, 400]}, Image: {}},
            Short: {Box: {size: [30, 45], position: [0, -300]}, Image: {mode: tiled}})");
    // Red within 10 pixels of its sides, and green inside them.
    the<Image>("Sliced").sprite =
        sprite_of([](int x, int y) { return std::min({x, y, 29 - x, 29 - y}) < 10 ? red : green; }, 10);
    the<Image>("Tiled").sprite = sprite_of([](int x, int) { return x < 15 ? red : green; });
    the<Image>("Narrow").sprite = sprite_of([](int x, int) { return x < 10 ? red : green; }, 10);
    the<Image>("Flat").sprite = sprite_of([](int, int y) { return y < 10 ? red : green; }, 10);
    the<Image>("Short").sprite = sprite_of([](int, int y) { return y < 15 ? red : green; });
    picture = capture_screen();
    for (const Vec2 border :
         {Vec2{-445, 0}, Vec2{-155, 0}, Vec2{-300, 145}, Vec2{-300, -145}, Vec2{-445, 145}, Vec2{-155, -145}}) {
        EXPECT_EQ(pixel(border), red) << border.x << ", " << border.y;
    }
    // The points at -400 and -200 are 50 from a side. If the sprite were simply stretched tenfold,
    // its border would be 100 wide and they would be red.
    for (const Vec2 inside : {Vec2{-400, 0}, Vec2{-200, 0}, Vec2{-300, 100}, Vec2{-300, -100}, Vec2{-300, 0}}) {
        EXPECT_EQ(pixel(inside), green) << inside.x << ", " << inside.y;
    }
    // The box begins at 150 and holds ten tiles of 30. In the first, red runs from 150 to 165 and
    // green from 165 to 180.
    for (int tile = 0; tile < 10; ++tile) {
        EXPECT_EQ(pixel({155.0f + 30 * tile, 0}), red) << tile;
        EXPECT_EQ(pixel({172.0f + 30 * tile, 0}), green) << tile;
    }
    EXPECT_EQ(pixel({300, 40}), black);
    // Too narrow for its borders, which shrink alike; a row of tiles cut short shows the start of the sprite.
    EXPECT_EQ(pixel({-3, 300}), red);
    // Borders of 10 and 10 must share a width of 10, so each shrinks to 5 and the colours meet in
    // the middle.
    EXPECT_EQ(pixel({3, 300}), green);
    EXPECT_EQ(pixel({0, 397}), red);
    EXPECT_EQ(pixel({0, 403}), green);
    // The box runs from -322.5 to -277.5. The first tile is red up to -307.5 and green up to
    // -292.5, and the half tile above it is red again.
    for (const auto& [y, colour] : {std::pair{-315.0f, red}, {-300.0f, green}, {-285.0f, red}}) {
        EXPECT_EQ(pixel({0, y}), colour) << y;
    }
    // The sliced box ends at -150 and the tiled one begins at 150, so all 291 pixels from -145 to
    // 145 stay black.
    EXPECT_EQ(count_in_row(0, 145, black), 291) << "nothing between them";
}

TEST_F(PaintingTest, ARawImageShowsThePartOfItsTextureThatItsUvChooses) {
    show(R"(Back: {Image: {color: black}},
            Raw: {Box: {size: 100, position: [-200, 0]}, RawImage: {uv: [0.5, 0, 0.5, 1]}},
            Tiny: {Box: {size: 20, position: [200, 0]}, Image: {mode: tiled, sprite_scale: 0.0333334}},
            Cover: {Box: {size: [20, 100], position: [0, 200]}, RawImage: {cover: true}},
            Kept: {Box: {size: [100, 20], position: [0, -200]}, RawImage: {keep_aspect: true}})");
    const auto halves = sprite_of([](int x, int) { return x < 15 ? red : green; });
    the<RawImage>("Raw").texture = halves->texture();
    the<Image>("Tiny").sprite = halves;
    // Green only in the middle fifth of its width, which a covering image as narrow as that shows alone.
    const auto band = sprite_of([](int x, int) { return x >= 12 && x < 18 ? green : red; });
    the<RawImage>("Cover").texture = band->texture();
    the<RawImage>("Kept").texture = band->texture();
    picture = capture_screen();
    // The uv gives a start of 0.5 and a width of 0.5, the right half of the texture, so no red may
    // show even at the left side.
    for (const float x : {-245, -200, -155}) EXPECT_EQ(pixel({x, 0}), green) << x;
    // 30 x 0.0333334 makes tiles about one pixel wide, some 400 in this box.
    EXPECT_NE(pixel({200, 0}), black) << "tiles of a pixel";
    // To cover a box 100 high, the square picture grows to 100 x 100, and only the middle 20 of
    // its width is left in view: columns 12 to 17 of 30, the green band.
    for (const float x : {-5, 0, 5}) EXPECT_EQ(pixel({x, 200}), green) << x;
    EXPECT_EQ(pixel({0, 245}), green) << "a covering picture fills its box";
    EXPECT_EQ(pixel({0, -200}), green);
    // The picture is fitted as 20 x 20, so its green band reaches 2 from the middle and its red
    // 10.
    EXPECT_EQ(pixel({-8, -200}), red);
    EXPECT_EQ(pixel({-20, -200}), black) << "a square picture in a wide box keeps its shape";
}

TEST_F(PaintingTest, AFieldShowsItsTextFromTheLeft) {
    show(R"(Back: {Image: {color: black}},
            Field: {Box: {size: [400, 60]}, InputField: {label: Label},
                    children: {Label: {Box: {at: fill}, Text: {color: red, size: 40}}}})");
    the<InputField>("Field").set_text("█");
    step();
    picture = capture_screen();
    EXPECT_EQ(pixel({-190, 0}), red);
    // The block is about 40 wide, so it would cover this point if the text were centred.
    EXPECT_EQ(pixel({0, 0}), black);
}

TEST_F(PaintingTest, TextTooLongEvenAtItsLeastSizeKeepsToTheLinesThatFit) {
    // At 30, a line is 36 high: one fits in 50, and the blocks take more than one.
    show(R"(Back: {Image: {color: black}},
            Label: {Box: {size: [300, 50]},
                    Text: {text: "█ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █", color: red, size: 40, min_size: 30,
                           wrap: true, best_fit: true}},
            Low: {Box: {size: [300, 20], position: [0, 300]},
                  Text: {text: "█ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █", color: red, size: 40, min_size: 30,
                         wrap: true, best_fit: true}})");
    picture = capture_screen();
    EXPECT_GT(count_in_row(0, 150, red), 100);
    // The box ends 25 from its middle, so red at 30 above or below would be a further line
    // spilling out.
    EXPECT_EQ(count_in_row(-30, 300, red), 0);
    EXPECT_EQ(count_in_row(30, 300, red), 0);
    EXPECT_GT(count_in_row(300, 150, red), 100) << "a line too high for its box shows nonetheless";
}

TEST_F(PaintingTest, TextStaysRightWhenTheAtlasFillsUp) {
    show(R"(Back: {Image: {color: black}}, Label: {Text: {text: "<color=red>█</color>", size: 300}})");
    picture = capture_screen();
    EXPECT_EQ(pixel({}), red);
    EXPECT_EQ(pixel({300, 0}), black) << "a letter as wide as its size, not wider";
    for (int frame = 0; frame < 40; ++frame) {
        // Sizes run from 308 to 620, none drawn before in this test, so new and larger glyphs keep
        // coming into the atlas. The letter must be right in the very frame in which room runs
        // out.
        the<Text>("Label").size += 8;
        picture = capture_screen();
        ASSERT_EQ(pixel({}), red) << frame;
    }
}

}  // namespace
}  // namespace engine::ui
