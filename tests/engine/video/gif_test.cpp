/*
 * Turns small plain pictures into GIF bytes with the encoder, then decodes or plays those bytes,
 * so no stored GIF is needed. The player gets them through a file that the fixture writes before
 * each load, and one pixel's colour tells which frame is showing. The canvas test alone makes its
 * frames by hand.
 */
#include "engine/render/texture.h"
#include "engine/video/gif_decoder.h"
#include "engine/video/gif_encoder.h"
#include "engine/video/gif_player.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

constexpr Rgba8 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, nothing{0, 0, 0, 0};

/// Half a second each.
Bytes slides(const std::vector<Rgba8>& colors, int repeat = 0) {
    std::vector<Image> frames;
    for (const Rgba8 color : colors) frames.emplace_back(8, 8, color);
    return encode_gif(frames, {.repeat = repeat, .delay_ms = 500});
}

TEST(GifEncoder, KeepsEveryFrameAndLoopsOnlyWhenAsked) {
    using namespace std::string_view_literals;
    const Bytes twice = slides({red, red, blue}, 2);
    EXPECT_TRUE(text_of(twice).starts_with("GIF89a"));
    // The loop block ends in a length of 3, the number 1, the count as two bytes, low one first,
    // and a closing zero. The `sv` keeps the zeros, where a plain C string would end at the first.
    EXPECT_NE(text_of(twice).find("2.0\3\1\2\0\0"sv), std::string::npos);
    EXPECT_EQ(text_of(slides({red, blue}, -1)).find("2.0\3\1"), std::string::npos);

    GifDecoder decoder(twice);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(decoder.next().value().seconds, 0.5f);
    EXPECT_FALSE(decoder.next());
    EXPECT_ANY_THROW(encode_gif(std::array{Image(8, 8), Image(4, 8)}, {}));
}

TEST(GifDecoder, PutsTheLinesOfAnInterlacedPictureInTheirRows) {
    Image picture(1, 10, blue);
    picture.at(0, 8) = red;  // Images count rows from the bottom, so this is the file's second line.
    // Byte 10 holds the global palette's flag and size: a size of 1 means 4 colours in 3 << 2 = 12
    // bytes, so the blocks after it start at 13 + 12 = 25.
    Bytes file = encode_gif(std::array{picture}, {});
    // Past the header, the global palette and the extensions' blocks, to the picture's flags.
    std::size_t at = 13 + (file[10] & 0x80 ? 3u << ((file[10] & 7) + 1) : 0);
    // Each extension is an introducer and a label, then runs that begin with their own length, up
    // to a length of zero.
    while (file.at(at) == 0x21) {
        for (at += 2; file.at(at) != 0; at += file[at] + 1u) {
        }
        ++at;
    }
    ASSERT_EQ(file.at(at), 0x2C);
    // The flags stand 9 bytes in, after the separator and four two-byte numbers. Only the flag
    // changes, so the decoder must move the lines.
    file.at(at + 9) |= 0x40;

    const GifFrame frame = GifDecoder(file).next().value();
    std::string rows;
    for (const std::uint8_t index : frame.indices) rows += frame.palette.at(index) == red ? 'r' : '.';
    EXPECT_EQ(rows, "........r.") << "the second line of the file is the first of the second pass, row 8";
}

TEST(GifCanvas, LaysPatchesOverEachOtherAndTakesThemAway) {
    using enum GifFrame::Disposal;
    GifCanvas canvas(3, 1);
    const auto show = [&canvas](int left, Bytes indices, GifFrame::Disposal disposal) {
        canvas.show({left, 0, static_cast<int>(indices.size()), 1, indices, {nothing, red, green, blue}, disposal});
        return canvas.image().pixels;
    };
    EXPECT_EQ(show(0, {1, 1, 1}, keep), (std::vector{red, red, red}));
    // The patch is cut at the right edge, and its transparent first pixel lets the red show.
    EXPECT_EQ(show(1, {0, 2, 2, 2}, restore), (std::vector{red, red, green}));
    // A frame's disposal takes effect when the next one comes: the green turns back to red before
    // the blue is laid.
    EXPECT_EQ(show(0, {3}, clear), (std::vector{blue, red, red}));
    EXPECT_EQ(show(9, {3}, keep), (std::vector{nothing, red, red}));
}

class GifPlayback : public support::WorldTest {
protected:
    void load(ByteView file) {
        ASSERT_TRUE(write_file(data.path() + "/slides.gif", file));
        player->load();
        step();
    }

    Rgba8 showing() const { return player->texture()->to_image().at(4, 4); }

    Ref<GifPlayer> player = spawn("GifPlayer: {file: slides.gif}")->get<GifPlayer>();
};

TEST_F(GifPlayback, LoopsInRealTimeWithOrWithoutItsCache) {
    player->on_frames_ready.add(*player, &GifPlayer::play);
    int readies = 0;
    std::shared_ptr<Texture> given;
    player->on_ready.add(*player, [&readies] { ++readies; });
    player->on_texture.add(*player, [&given](std::shared_ptr<Texture> texture) { given = std::move(texture); });
    // Scaled time stands still, so only real time can move the frames.
    Clock::set_scale(0);
    for (const bool cache : {true, false}) {
        player->cache_frames = cache;
        load(slides({red, green, blue}));
        EXPECT_EQ(readies, cache ? 1 : 2) << "once for each file";
        EXPECT_TRUE(given && given == player->texture());
        // Puts each check in the middle of a half second. The pause comes at about 3.25 s, in the
        // third round's red; without it, another second would show blue.
        run_for(0.25);
        for (const Rgba8 expected : {red, green, blue, red, green, blue}) {
            EXPECT_EQ(showing(), expected);
            run_for(0.5);
        }
        player->pause();
        run_for(1);
        EXPECT_EQ(showing(), red);
    }
    player->object().set_active(false);
    EXPECT_EQ(player->state(), GifPlayer::State::stopped);
    EXPECT_EQ(player->decoded_frame_count(), 0) << "a stopped player lets its file go";
}

TEST_F(GifPlayback, AFileCutAnywhereFailsOrPlaysWhatIsWhole) {
    int errors = 0;
    player->on_load_error.add(*player, [&errors] { ++errors; });
    player->play_when_ready = true;
    const Bytes file = slides({red, green});
    int plays = 0;
    for (std::size_t size = 0; size < file.size(); size += 3) {
        // The count runs on over all the files, so only a rise during this one means that it
        // failed.
        const int errors_before = errors;
        load(std::span(file).first(size));
        run_for(1.25);
        EXPECT_EQ(player->state(), errors > errors_before ? GifPlayer::State::failed : GifPlayer::State::playing);
        plays += errors == errors_before;
    }
    EXPECT_GT(errors, 0);
    EXPECT_GT(plays, 0);
    load(file);
    run_for(2.5);
    // Once for each cut file that plays, and never for the whole one.
    EXPECT_EQ(support::logged("is damaged after"), plays);
    EXPECT_TRUE(player->texture());
}

}  // namespace
}  // namespace engine
