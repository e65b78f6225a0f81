/*
 * Checks how textures are made, saved, rescaled, drawn on and filled by shader passes, along with
 * the FFT and the shader uniforms. Expected values are worked out by hand and compared with pixels
 * read back from the texture. Where position matters, a helper stores each pixel's coordinates as
 * its colour, so a result shows where its value came from. The tests that touch textures, files or
 * the log share a world fixture, while the FFT and uniform tests need none.
 */
#include "morlinx/media/textures/textures.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "morlinx/media/textures/fft2.h"
#include "morlinx/media/textures/fragment_render_texture.h"
#include "morlinx/media/textures/uniform.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Color;
using engine::TextureKind;
using enum Textures::Format;
using TextureKit = support::WorldTest;

/// Floats, with each pixel's x in red and its y in green.
std::shared_ptr<engine::Texture> coordinates(int width, int height) {
    // Floats keep values above 1 and fractions such as 1.5, which the rescaling tests read back as
    // they are.
    const auto texture = Textures::AutoType(width, height, 0, Float4);
    for (int i = 0; i < width * height; ++i) {
        const int x = i % width, y = i / width;
        texture->set_pixel(x, y, {float(x), float(y)});
    }
    return texture;
}

TEST_F(TextureKit, TheSignsOfTheSizesChooseTheKind) {
    // A height of -1 makes a cube, a positive depth a volume and a negative depth an array of that
    // many layers. CUBEMAP counts only together with TARGET: the first row stays flat, the last
    // becomes a cube.
    const struct {
        int h, d;
        Textures::Format format;
        TextureKind kind;
        int layers;
    } cases[] = {
        {8, 0, ARGB | CUBEMAP, TextureKind::flat, 1}, {-1, 0, ARGB, TextureKind::cube, 6},
        {8, 3, ARGB, TextureKind::volume, 3},         {8, -4, RFloat, TextureKind::array, 4},
        {8, 0, TARGET | ARGB, TextureKind::flat, 1},  {8, 0, TARGET | CUBEMAP | ARGB, TextureKind::cube, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto texture = Textures::Constant(Color::red, 8, c.h, c.d, c.format);
        EXPECT_TRUE(texture->spec().kind == c.kind && texture->spec().layers == c.layers);
        // The far corner of the last layer is read, so a fill that stops early is noticed. Targets
        // go through an image of bytes, hence to_color.
        EXPECT_EQ(
            texture->is_target() ? to_color(texture->to_image().at(7, 7)).r : texture->pixel(7, 7, c.layers - 1).r, 1);
    }
    EXPECT_EQ(Textures::NativeFormat(ARGB1555), engine::PixelFormat::r16f);
    // Both calls have to return null, since one texture would make the whole condition true.
    EXPECT_FALSE(Textures::AutoType(8, 8, 0, RInt) || Textures::AutoType(8, 8, 0, TARGET | RANDWRITE | ARGB));
    EXPECT_TRUE(support::logged("random-access writes"));
    // A width of 100 becomes 128, the next power of two, and a height of -1 becomes 256.
    EXPECT_EQ(Textures::Target(100, -1)->size(), (engine::Vec2{128, 256}));
}

TEST_F(TextureKit, SavesUnderTheExtensionOfTheEncoding) {
    const auto texture = Textures::Constant(Color::blue, 6, 2);
    // The working directory belongs to the whole process. The loop uses EXPECT rather than ASSERT,
    // so a failed save does not return before the directory is put back.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(data.path());
    // A quality of 75 leaves a.png a PNG but turns b.bmp into b.jpg, and -1 turns bare.jpg into
    // bare.png. The names are relative and one has a folder, which this test does not create
    // itself.
    for (const auto& [name, quality] : {std::pair{"shots/a.png", 75}, {"shots/b.bmp", 75}, {"bare.jpg", -1}}) {
        EXPECT_TRUE(Textures::Save(name, *texture, quality));
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(engine::list_files_recursively(data.path()),
              (std::vector<std::string>{"bare.png", "shots/a.png", "shots/b.jpg"}));
    // PNG loses nothing, so its pixels must match exactly. JPEG does lose detail, so only its
    // first byte is checked.
    EXPECT_EQ(Textures::Load2D(data.path() + "/bare.png")->pixels(), texture->pixels());
    EXPECT_EQ(engine::read_bytes(data.path() + "/shots/b.jpg")->front(), 0xFF);

    // A path below a regular file cannot be created, which forces the write to fail.
    EXPECT_FALSE(Textures::SavePNG(data.path() + "/bare.png/inside", *texture));
    EXPECT_TRUE(support::logged("Error in SavePNG("));
    EXPECT_FALSE(Textures::Save(data.path() + "/cube", *Textures::AutoType(4, -1)));
}

TEST_F(TextureKit, Rescales) {
    const auto point = coordinates(4, 4);
    Textures::Point(*point, 2, 2);
    // Going from 4 to 2 takes every second pixel, 0 and 2, in each direction and averages nothing.
    EXPECT_EQ(point->pixels(), (std::vector<Color>{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));

    const auto sliver = coordinates(1, 3);
    Textures::Bilinear(*sliver, 2, 4);
    // The source position is the new index times (old size - 1) / new size: 3 * 2 / 4 = 1.5 down,
    // and 0 across because the old width is 1. The row below gives 1 * 2 / 5 = 0.4 in the same
    // way.
    EXPECT_EQ(sliver->pixel(1, 3), (Color{0, 1.5f}));
    const auto row = coordinates(3, 1);
    Textures::Bilinear(*row, 5, 1);
    EXPECT_EQ(row->pixel(1, 0), (Color{0.4f, 0})) << "two fifths of the way from the first pixel to the second";

    const auto alone = coordinates(9, 5), shared = coordinates(9, 5);
    Textures::Rescale(*alone, 13, 19, true, false);
    Textures::Rescale(*shared, 13, 19, true, true);
    // The two calls differ only in the last argument, which may not change a single pixel.
    EXPECT_EQ(alone->pixels(), shared->pixels());
}

TEST(FFT2, FindsAToneAndGoesBack) {
    std::vector<double> re(16), im(16);
    // Exactly three cycles fit into 16 samples, so nothing leaks into neighbouring bins.
    for (int i = 0; i < 16; ++i) re[i] = std::sin(2 * M_PI * 3 * i / 16);
    const std::vector<double> tone = re;
    FFT2 fft;
    EXPECT_THROW(fft.init(31), std::invalid_argument);
    // The argument is the power of two: 4 stands for 16 points, the length of both arrays.
    fft.init(4);
    fft.run(re, im);
    // A sine of height 1 gives half the length, 16 / 2 = 8, in the imaginary part of bin 3 with a
    // minus sign, and its mirror in bin 16 - 3 = 13.
    for (int bin = 0; bin < 16; ++bin) EXPECT_NEAR(im[bin], bin == 3 ? -8 : bin == 13 ? 8 : 0, 1e-9);
    // The transform works in place, and the inverse must also undo the scaling by 16 to return the
    // tone.
    fft.run(re, im, true);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(re[i], tone[i], 1e-9);
}

TEST_F(TextureKit, DrawsSounds) {
    const auto texture = Textures::AutoType(4, 32);
    const auto grey = [](float v) { return Color{v, v, v}; };
    const engine::AudioClip extremes("", {-1, 0, 1}, 1, 8000);
    EXPECT_TRUE(Textures::AudioWave(*texture, &extremes, Color::red));
    // One sample falls on each column: -1 on row 0, 0 on the middle row 16 and 1 on the last row,
    // 31.
    EXPECT_TRUE(texture->pixel(0, 0).r == 1 && texture->pixel(1, 16).r == 1 && texture->pixel(2, 31).r == 1);
    // The same call succeeds below with 512 samples, but three are refused.
    EXPECT_FALSE(Textures::AudioSpectrogram(*texture, &extremes, grey, 1));

    std::vector<float> samples(512);
    // The tone makes ten cycles in 64 samples, yet row 21 has to be bright and row 10 dark, so a
    // row number is not simply a count of cycles.
    for (int i = 0; i < 512; ++i) samples[i] = std::sin(2 * M_PI * 10 * i / 64);
    const engine::AudioClip tone("", samples, 1, 8000);
    EXPECT_TRUE(Textures::AudioSpectrogram(*texture, &tone, grey, 1));
    EXPECT_NEAR(texture->pixel(2, 21).r, 0.95f, 0.01f);
    EXPECT_LT(texture->pixel(2, 10).r, 0.1f);
    // The first column's window begins before the clip, where its first sample, a silent one, stands for the rest.
    EXPECT_NEAR(texture->pixel(0, 4).r, 0.45f, 0.05f);
}

/// Adds 0.1 of red to the pass before, and writes the width to green.
std::shared_ptr<engine::Material> counting_material() {
    // The pass before is sampled at its centre, so the result is one flat colour. Dividing by 255
    // lets a width of 8 come back as the byte 8.
    return std::make_shared<engine::Material>(std::make_shared<engine::Shader>("count", R"(
#ifdef VERTEX
#include "include/vertex.glsl"
void main() { gl_Position = vec4(a_position.xy, 0.0, 1.0); }
#else
#include "include/fragment.glsl"
uniform vec4 frt_params;
void main() { o_color = vec4(texture(_MainTex, vec2(0.5)).r + 0.1, frt_params.x / 255.0, 0.0, 1.0); }
#endif
)"));
}

TEST_F(TextureKit, EachFragmentPassReadsTheOneBefore) {
    FragmentRenderTexture counter(8, 4);
    // A shader cannot reliably read the texture it is drawing into, so the passes need two to take
    // turns.
    counter.doubleBuffered = true;
    counter.material = counting_material();
    counter.initializationTexture = Textures::Constant(Color::gray);
    counter.initializationColor = {0.4f, 0, 0};
    EXPECT_THROW(counter.Update(), std::logic_error);
    EXPECT_THROW(counter.InitializeByCB(), std::logic_error);
    ASSERT_TRUE(counter.Create());
    // The render texture is asked for anew on each call, as another one may be current after a
    // pass.
    const auto corner = [&counter] { return counter.render_texture()->to_image().at(7, 3); };

    // The start is gray 0.5 times 0.4 = 0.2, and three passes of 0.1 make 0.5. The tolerance of 3
    // covers rounding to bytes after each pass.
    counter.UpdateByCB(3, true);
    EXPECT_NEAR(corner().r, 0.5 * 255, 3);
    EXPECT_EQ(corner().g, 8);
    counter.ApplyMaterial(*counter.material);
    EXPECT_NEAR(corner().r, 0.6 * 255, 3);
    counter.Initialize();
    EXPECT_NEAR(corner().r, 0.2 * 255, 1);

    // The initial picture is laid over the whole texture the right way round.
    engine::Image quadrants(2, 2);
    quadrants.at(0, 0) = {255, 0, 0};
    quadrants.at(1, 0) = {0, 255, 0};
    quadrants.at(0, 1) = {0, 0, 255};
    quadrants.at(1, 1) = {255, 255, 255};
    const auto picture = std::make_shared<engine::Texture>(quadrants);
    // Smoothing would mix colours along the borders of the quadrants and spoil the exact
    // comparison. The white colour set below leaves the picture's own colours unchanged.
    picture->filter = engine::TextureFilter::nearest;
    counter.initializationTexture = picture;
    counter.initializationColor = Color::white;
    counter.Initialize();
    const engine::Image laid = counter.render_texture()->to_image();
    for (int y = 0; y < 4; ++y) {
        // Each of the four pixels covers a block of 4 by 2, so (5, 1) must show quadrant (1, 0).
        for (int x = 0; x < 8; ++x) EXPECT_EQ(laid.at(x, y), quadrants.at(x / 4, y / 2)) << x << ", " << y;
    }

    counter.initializationSource = FragmentRenderTexture::InitializationSource::Material;
    counter.Initialize();
    EXPECT_TRUE(support::logged("no initialization material provided"));
}

TEST(Uniform, DeclaresAndSetsItself) {
    using enum Uniform::Type;
    for (const auto& [type, line] : {std::pair{Float, "float\tu;"},
                                     {Color, "float4\tu;"},
                                     {FloatN, "float\tu[100];"},
                                     {TextureCube, "samplerCube\tu;"},
                                     {Quaternion, ""}}) {
        // The extra parentheses keep the commas of the initializer from splitting the macro's
        // arguments.
        EXPECT_EQ((Uniform{.name = "u", .type = type}.UniformDeclaration()), line);
    }

    engine::Material material(nullptr);
    // The value already holds four floats for Set to fill.
    Uniform uniform{.name = "u", .type = Vector, .value = {std::vector<float>(4)}};
    uniform.value.Set({1, 2, 3, 4});
    EXPECT_EQ(uniform.SetOnMaterial(material), engine::PropertyId("u").number);
    EXPECT_EQ(material.get_vector("u"), (engine::Vec4{1, 2, 3, 4}));
    uniform.type = Kernel3;
    uniform.SetOnMaterial(material);
    // The array takes its length from the four stored floats, not from the type.
    EXPECT_EQ(material.get_floats("u").size(), 4u);
}

}  // namespace
}  // namespace zun
