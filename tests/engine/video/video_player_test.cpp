/*
 * Plays short films of known colours and reads one pixel to tell which moment is showing. The
 * fixture spawns a player that already has a film, and counts how often it reports being ready and
 * ending. Each test then starts it or gives it another file, runs the clock to a chosen second and
 * compares the colour, the state and the counts.
 */
#include "engine/video/video_player.h"

#include "engine/render/texture.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;
using State = VideoPlayer::State;

class VideoTest : public support::WorldTest {
protected:
    VideoTest() {
        player->on_ready.add(*player, [this] { ++readies; });
        player->on_end.add(*player, [this] { ++ends; });
    }

    /// The picture's colour, as the letters of its bright channels.
    std::string colour(int y = 5) const {
        const Rgba8 pixel = player->texture()->to_image().at(69, y);
        // Each condition is the length of its string, one or zero, so white gives "rgb" and a dark
        // pixel nothing. The limit of 230 leaves room for what lossy compression does to a full
        // channel.
        return std::string(pixel.r > 230, 'r') + std::string(pixel.g > 230, 'g') + std::string(pixel.b > 230, 'b');
    }

    /// Red for a second, green for three and blue for one, under a white band.
    Ref<VideoPlayer> player = spawn("VideoPlayer: {file: ../tests/engine/video/colours.mp4}")->get<VideoPlayer>();
    int readies = 0, ends = 0;
};

TEST_F(VideoTest, ShowsTheFrameOfEachMomentAndEnds) {
    player->play();
    EXPECT_EQ(player->state(), State::loading);
    step();
    EXPECT_EQ(readies, 1);
    EXPECT_NEAR(player->duration(), 5, 0.01);
    // Stops just short of the change to green at one second. The paused second does not count, so
    // 0.1 more reaches about 1.05 s; three more reach 4.05 s, in the blue, and two more pass the
    // end.
    run_for(0.95);
    EXPECT_EQ(colour(), "r");
    EXPECT_EQ(colour(33), "rgb") << "the band is at the top";

    player->pause();
    run_for(1);
    EXPECT_EQ(colour(), "r");
    player->play();
    run_for(0.1);
    EXPECT_EQ(colour(), "g");
    run_for(3);
    EXPECT_EQ(colour(), "b");
    run_for(2);
    EXPECT_EQ(colour(), "b");
    EXPECT_EQ(player->state(), State::ended);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, OneThatPlaysWhenReadyNeedsNoPlay) {
    const auto ready = spawn("VideoPlayer: {file: ../tests/engine/video/colours.mp4, play_when_ready: true}");
    run_for(1.5);
    EXPECT_EQ(ready->get<VideoPlayer>()->state(), State::playing);
    EXPECT_EQ(player->state(), State::ready) << "one that does not waits for play";
}

TEST_F(VideoTest, LoopsAndRewinds) {
    player->loop = true;
    player->play();
    run_for(4.9);
    EXPECT_EQ(colour(), "b");
    // About 6.4 s in all, which is 1.4 s into the second round, where the film is green.
    run_for(1.5);
    EXPECT_EQ(colour(), "g");
    EXPECT_EQ(ends, 0);
    player->stop();
    EXPECT_EQ(colour(), "r");
}

TEST_F(VideoTest, AFileWhoseTrackGivesNoLengthTakesTheFilesOwn) {
    // The same film in Matroska, which gives the length for the whole file alone.
    player->load(content_path("../tests/engine/video/colours.mkv"));
    player->play();
    step();
    // One in all, though the player was spawned with another film, which `load` replaced before
    // the first step.
    EXPECT_EQ(readies, 1);
    EXPECT_NEAR(player->duration(), 5, 0.01);
    run_for(2);
    EXPECT_EQ(colour(), "g");
}

TEST_F(VideoTest, AFilmOfHalfASecondPlaysAndEnds) {
    // Red, and 80 x 40: ffmpeg -f lavfi -i color=c=red:s=80x40:d=0.5:r=10 -c:v libx264 -pix_fmt yuv420p blink.mp4
    player->load(content_path("../tests/engine/video/blink.mp4"));
    player->play();
    step();
    EXPECT_EQ(readies, 1);
    EXPECT_NEAR(player->duration(), 0.5, 0.01);
    run_for(1);
    EXPECT_EQ(player->state(), State::ended);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, ABadFileIsNamedAndEndsAtOnce) {
    ASSERT_TRUE(write_file(data.path() + "/corrupt.mp4", "not a film"));
    for (const std::string name : {"corrupt.mp4", "missing.mp4"}) {
        player->load(data.path() + "/" + name);
        player->play();
        step(3);
        EXPECT_EQ(support::logged(name), 1);
    }
    // A file that cannot be played still reports its end, once, so whoever waits for the end is
    // not left waiting.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(readies, 0);

    const auto blank = spawn("VideoPlayer: {}")->get<VideoPlayer>();
    step();
    EXPECT_EQ(blank->state(), State::empty) << "no file is no bad file";
}

}  // namespace
