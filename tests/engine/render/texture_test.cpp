/*
 * Checks images, textures, sprites and command buffers by drawing into small targets and comparing
 * the pixels read back with values worked out by hand. Most drawing tests write a fragment shader
 * through the helper below, bind textures to its material, blit into a RenderTexture and read that
 * back. Expected colours are chosen so that a flipped row, a swapped texture or a lost range would
 * change the result. Comparisons of images and pixel rects need no drawing and run without the
 * fixture.
 */
#include "engine/render/drawing.h"
#include "engine/render/gpu/device.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/picture_test.h"

namespace {

using namespace engine;
using support::looks_like;
using Textures = support::PictureTest;

// The declarations and the colour expression are pasted into the fragment half, and doubled braces
// stand for single ones in the formatted source. The vertex half passes a_position.xy on as clip
// coordinates with no camera, so a mesh must reach from -1 to 1 to cover the target.
std::shared_ptr<Material> full_screen(std::string_view declarations, std::string_view color) {
    return std::make_shared<Material>(std::make_shared<Shader>("test", fmt::format(R"(
        #ifdef VERTEX
        #include "include/vertex.glsl"
        void main() {{ gl_Position = vec4(a_position.xy, 0.0, 1.0); }}
        #else
        #include "include/fragment.glsl"
        {}
        void main() {{ o_color = {}; }}
        #endif)",
                                                                                   declarations, color)));
}

TEST_F(Textures, PicturesKeepTheirRowsThroughFilesAndTheDevice) {
    Image image(16, 16, red);
    // The first eight rows turn blue and the last eight stay red, so a picture turned upside down
    // on its way would not compare equal.
    std::fill_n(image.pixels.begin(), 16 * 8, blue);
    EXPECT_EQ(Image::decode(image.to_png())->pixels, image.pixels);
    // JPEG loses detail, so the pixel is compared by likeness, and in row 1, well away from the
    // colour edge at row 8.
    EXPECT_TRUE(looks_like(Image::decode(image.to_jpeg(95))->at(8, 1), blue, 8));
    const Image dot(1, 1, green);
    EXPECT_EQ(Image::decode(dot.to_png())->pixels, dot.pixels) << "a single pixel";
    // Each coordinate must be checked by itself: x = 16 in row 0 would otherwise land on the first
    // pixel of row 1, which lies inside the buffer.
    for (const auto [x, y] : {std::pair{-1, 0}, {0, -1}, {16, 0}, {0, 16}}) {
        EXPECT_THROW(image.at(x, y), std::out_of_range) << x << ", " << y;
    }

    RenderTexture copy(16, 16);
    const auto texture = std::make_shared<Texture>(image);
    blit(texture, copy);
    EXPECT_EQ(copy.to_image().pixels, image.pixels);
    // The texture has been drawn once already, so this change must reach the device again before
    // the next blit. The pixel lies in the red half, where green cannot be mistaken for what was
    // there.
    texture->set_pixel(3, 12, Color::green);
    blit(texture, copy);
    EXPECT_EQ(copy.to_image().at(3, 12), green);
}

TEST_F(Textures, AResizedTextureKeepsItsLayersAndStartsClear) {
    Texture cube(TextureSpec{.width = 4, .height = 4, .kind = TextureKind::cube});
    // Layer 5 is the last of a cube's six faces, so losing any face in the resize would show in
    // the size or in the pixel accesses below.
    cube.set_pixel(1, 1, Color::red, 5);
    cube.resize(8, 8);
    EXPECT_EQ(cube.bytes().size(), 8u * 8 * 4 * 6);
    EXPECT_EQ(cube.pixel(1, 1, 5), Color::clear);
    cube.set_pixel(7, 7, Color::green, 5);
    EXPECT_EQ(cube.pixel(7, 7, 5), Color::green);
}

TEST(ImageDifference, GivesTheMeanAndLargestPerChannelAndShowsWhereTheyDiffer) {
    const Image grey(4, 2, {100, 100, 100});
    Image changed = grey;
    changed.at(3, 1) = {103, 100, 93, 0};
    const ImageDifference apart = difference(grey, changed);
    // The channels differ by 3, 0 and 7, which is 10 over 4 * 2 pixels of three channels each. The
    // changed alpha counts neither here nor in the largest difference.
    EXPECT_DOUBLE_EQ(apart.mean, 10.0 / 24);
    EXPECT_EQ(apart.largest, 7);
    // Differences are shown sixteen times as strong: 3 gives 48 and 7 gives 112.
    EXPECT_EQ(apart.picture.at(3, 1), (Rgba8{48, 0, 112}));
    EXPECT_EQ(apart.picture.at(0, 0), Rgba8{});

    const ImageDifference same = difference(grey, grey);
    EXPECT_EQ(same.largest, 0);
    EXPECT_TRUE(same.picture.pixels.empty());
    // Both images hold eight pixels, so the sizes must be compared by width and height, not by
    // pixel count.
    EXPECT_THROW(difference(grey, Image(2, 4)), std::invalid_argument);
}

TEST(PixelRects, OverlapAndMergeOnlyWhereTheyShareAPixel) {
    using gpu::PixelRect;
    const PixelRect square{0, 0, 4, 4};
    // The square covers columns and rows 0 to 3. A rect that starts at 4, or ends where the square
    // starts, touches it without sharing a pixel and counts as apart.
    const std::pair<PixelRect, bool> cases[] = {
        {{2, 2, 4, 4}, true},   {{3, 3, 1, 1}, true},  {{-1, -1, 6, 6}, true}, {{4, 0, 4, 4}, false},
        {{-4, 0, 4, 4}, false}, {{0, 4, 4, 4}, false}, {{0, -4, 4, 4}, false}, {{4, 4, 1, 1}, false},
    };
    for (const auto& [other, shared] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {} {}", other.x, other.y, other.width, other.height));
        EXPECT_EQ(square.overlaps(other), shared);
        EXPECT_EQ(other.overlaps(square), shared);
        EXPECT_EQ(gpu::overlap(square, other).width * gpu::overlap(square, other).height > 0, shared);
        std::vector<PixelRect> rects{square, other};
        gpu::merge_overlapping(rects);
        EXPECT_EQ(rects.size(), shared ? 1u : 2u);
    }
}

TEST_F(Textures, ATextureMadeWhereAnotherWasIsToldApartFromIt) {
    auto first = std::make_unique<Texture>(Image(4, 4, red));
    const std::uint64_t was = first->revision();
    // The first texture is freed before the second is made, so the second may get the same
    // address. Only a revision that is not reused tells them apart.
    first.reset();
    const auto second = std::make_unique<Texture>(Image(4, 4, blue));
    EXPECT_NE(second->revision(), was) << "what is drawn is told from what was drawn by a texture's revision";
}

TEST_F(Textures, AMissingOrCorruptPictureIsLoggedByName) {
    const Bytes png = Image(32, 32).to_png();
    // Forty bytes hold the PNG signature (8) and the whole header chunk (25) but break off in the
    // chunk after it, so the failure comes after a valid header.
    ASSERT_TRUE(write_file(data.path() + "/cut.png", ByteView(png).first(40)));
    ASSERT_TRUE(write_file(data.path() + "/odd.svg", "<svg width="));
    ASSERT_TRUE(write_file(data.path() + "/cut.svg", R"(<svg width="8" height="8"><rect width="8" height="8)"));
    ASSERT_TRUE(write_file(data.path() + "/empty.jpg", ""));
    for (const std::string name : {"cut.png", "odd.svg", "cut.svg", "empty.jpg", "absent.png"}) {
        EXPECT_FALSE(Image::read(data.path() + "/" + name));
        EXPECT_EQ(support::logged(name), 1);
    }
}

TEST_F(Textures, AnSvgIsDrawnAtTheSizeItIsShown) {
    const auto sprite = Sprite::from_data("art/effects/twinkle.svg");
    EXPECT_EQ(sprite->size(), (Vec2{64, 64}));
    EXPECT_EQ(sprite->texture(4)->width(), 256);
    EXPECT_EQ(sprite->texture(0.5f)->width(), 32);
    // Nearby scales share one texture instead of each having its own drawn.
    EXPECT_EQ(sprite->texture(3.9f), sprite->texture(4));
    // Its border, which stays unstretched, as its picture says.
    EXPECT_EQ(sprite->border, Vec4{});
    EXPECT_EQ(Sprite::from_data("art/ui/button_yellow.svg")->border, (Vec4{58, 60, 58, 52}));
}

TEST_F(Textures, ShadersReadEveryKindAndFloatsKeepTheirRange) {
    const std::tuple<TextureKind, const char*, const char*> cases[] = {
        {TextureKind::cube, "uniform samplerCube t;", "texture(t, vec3(-1, 0, 0))"},
        {TextureKind::volume, "uniform sampler3D t;", "texelFetch(t, ivec3(0, 0, 1), 0)"},
        {TextureKind::array, "uniform sampler2DArray t;", "texture(t, vec3(0.5, 0.5, 1))"},
    };
    for (const auto& [kind, declaration, color] : cases) {
        const auto texture = std::make_shared<Texture>(TextureSpec{1, 1, PixelFormat::rg16f, kind, 2});
        // The values lie outside 0 to 1 and are exact in half floats; blue is 0 because the format
        // holds two channels. They go into layer 1, which each shader expression picks: for the
        // cube, -x is the second face.
        texture->set_pixel(0, 0, {12.5f, -3, 0}, 1);
        EXPECT_EQ(texture->pixel(0, 0, 1), (Color{12.5f, -3, 0}));
        const auto material = full_screen(declaration, color);
        material->set_texture("t", texture);
        // A float target is needed, since an 8-bit one would clamp 12.5 and -3.
        RenderTexture target(TextureSpec{2, 2, PixelFormat::rgba32f});
        blit(nullptr, target, material.get());
        EXPECT_EQ(target.read_pixels()[0], (Color{12.5f, -3, 0})) << declaration;
    }
}

TEST_F(Textures, EachOfAShadersTexturesIsReadAsItsOwn) {
    // Each texture fills one channel with its own weight: 1, 0.5 and 0.25 give 255, 128 and 64.
    // Reading one texture in place of another would shift these.
    const auto material = full_screen("uniform sampler2D first, second, third;",
                                      "texture(first, vec2(0.5)) + texture(second, vec2(0.5)) * 0.5 + "
                                      "texture(third, vec2(0.5)) * 0.25");
    const Color colors[] = {Color::red, Color::green, Color::blue};
    for (int i = 0; const char* name : {"first", "second", "third"}) {
        const auto texture = std::make_shared<Texture>(TextureSpec{1, 1});
        texture->set_pixel(0, 0, colors[i++]);
        material->set_texture(name, texture);
    }
    RenderTexture target(2, 2);
    blit(nullptr, target, material.get());
    EXPECT_TRUE(looks_like(target.to_image().at(1, 1), {255, 128, 64}));
}

TEST_F(Textures, ANearestTextureShowsHardEdgesWhenEnlarged) {
    const auto material = full_screen("", "texture(_MainTex, vec2(gl_FragCoord.x / 16.0, 0.5))");
    for (const TextureFilter filter : {TextureFilter::nearest, TextureFilter::linear}) {
        const auto texture = std::make_shared<Texture>(TextureSpec{2, 1});
        texture->set_pixel(0, 0, Color::black);
        texture->set_pixel(1, 0, Color::white);
        texture->filter = filter;
        material->set_texture("_MainTex", texture);
        RenderTexture target(16, 1);
        blit(nullptr, target, material.get());
        // Pixel 6 samples at 6.5 / 16 = 0.406. Nearest takes the black texel, while linear lies
        // 0.31 of the way between the texel centres at 0.25 and 0.75, a shade of about 80.
        const int shade = target.to_image().at(6, 0).r;
        EXPECT_EQ(shade < 150 && shade > 20, filter == TextureFilter::linear) << shade;
    }
}

TEST_F(Textures, ACommandBufferRunsItsDrawsInOrderWithTheirOwnProperties) {
    const auto material = full_screen("uniform float step;", "texelFetch(_MainTex, ivec2(0), 0) + step");
    shader_globals().set_float("step", 0.25f);
    auto from = std::make_shared<RenderTexture>(4, 4), to = std::make_shared<RenderTexture>(4, 4);
    const auto cover = Mesh::from_data(Value::map({{"quad", 2}}));
    CommandBuffer commands;
    // Each pass adds 0.25 to what the pass before it wrote, so three passes give 0.75, or 191.
    // That needs the draws to run in order, each with the texture it was recorded with. After the
    // last swap, from is the target written last.
    for (int pass = 0; pass < 3; ++pass, std::swap(from, to)) {
        PropertyBlock block;
        block.set_texture("_MainTex", from);
        commands.set_target(to);
        commands.draw(cover, {}, material, block);
    }
    commands.execute();
    // The globals are shared, so step is removed once the commands have run, lest it reach later
    // tests.
    shader_globals().clear();
    EXPECT_TRUE(looks_like(from->to_image().at(2, 2), {191, 191, 191}));
}

TEST_F(Textures, AFaultyShaderIsLoggedOnceAndDrawsNothing) {
    const auto material = full_screen("", "no_such_thing");
    RenderTexture target(2, 2);
    clear(target, Color::green);
    blit(nullptr, target, material.get());
    // The second blit meets the same broken shader and must add no second log entry.
    blit(nullptr, target, material.get());
    EXPECT_EQ(support::logged("no_such_thing"), 1);
    EXPECT_EQ(target.to_image().at(0, 0), green);
}

}  // namespace
