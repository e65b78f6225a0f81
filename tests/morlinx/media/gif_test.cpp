/*
 * Records numbered or recognisable frames with the GIF recorder, then decodes the files with
 * giflib and checks which frames they hold and how they look. Recorder tests the recorder by
 * itself: its ring of recent frames, its clock, its states and its saving. Grabber tests the layer
 * above, which puts a rig on a turntable, records one turn through a recorder and follows the file
 * until it is written. Saving outlasts the call that starts it, so tests step the world until a
 * callback or a state reports progress.
 */
#include <gif_lib.h>

#include <cmath>

#include "engine/device/sharing.h"
#include "morlinx/media/drawing/glx.h"
#include "morlinx/media/gif/turntable_gif_grabber.h"
#include "tests/support/world_test.h"

namespace zun {
namespace {

using engine::Color;
using engine::Image;
using support::logged;

/// A file as giflib reads it, which had no part in writing it.
struct ReadGif {
    // Stays empty when the file can't be opened or decoded, so a test that expects a number of
    // frames fails on a broken file.
    std::vector<Image> frames;
    std::vector<int> delays;

    explicit ReadGif(const std::string& path) {
        const std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
            DGifOpenFileName(path.c_str(), nullptr), [](GifFileType* file) { DGifCloseFile(file, nullptr); });
        if (!gif || DGifSlurp(gif.get()) != GIF_OK) return;
        // One canvas serves all frames, because a frame's patch may cover only part of the picture
        // and the rest shows through from the frames before.
        Image canvas(gif->SWidth, gif->SHeight);
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control;
            DGifSavedExtensionToGCB(gif.get(), i, &control);
            const GifImageDesc& patch = gif->SavedImages[i].ImageDesc;
            for (int at = 0; at < patch.Width * patch.Height; ++at) {
                const GifColorType c = gif->SColorMap->Colors[gif->SavedImages[i].RasterBits[at]];
                // GIF rows run from the top and Image rows from the bottom. In a picture 48 high,
                // the first row of a patch with Top 0 lands on row 47.
                canvas.at(patch.Left + at % patch.Width, canvas.height - 1 - patch.Top - at / patch.Width) = {
                    c.Red, c.Green, c.Blue};
            }
            frames.push_back(canvas);
            // GIF counts delays in hundredths of a second, so 30 frames a second come out as 3.
            delays.push_back(control.DelayTime);
        }
    }
};

class Recorder : public support::WorldTest {
protected:
    Recorder() {
        // Each frame carries its number as seven bits along its bottom edge.
        camera->on_rendered.add(*camera, [this] {
            // Counting starts at 1, and seven bits carry numbers up to 127, which a test that
            // reads them back must not exceed. Frame 11 is 8 + 2 + 1, so the squares at x 0, 8 and
            // 24 are white.
            ++number;
            for (int bit = 0; bit < 7; ++bit) {
                if (number >> bit & 1)
                    GLX::DrawFilledRectangle({8.0f * bit, 0, 8, 8}, Color::white, nullptr, camera.get());
            }
        });
        recorder->OnFileSaved.add(*recorder, [this](int, const std::string& path) { saved.push_back(path); });
    }

    static int number_in(const Image& frame) {
        int read = 0;
        // Samples the middle of each square, and the threshold of 128 leaves room for colours
        // altered by the palette. The positions hold only for frames recorded 64 pixels wide, at
        // the camera's own size.
        for (int bit = 0; bit < 7; ++bit) read |= (frame.at(8 * bit + 4, 4).g > 128) << bit;
        return read;
    }

    engine::Ref<engine::Camera> camera = spawn(R"(
        Camera: {clear: color, background: black, target: {size: [64, 48]}}
        RecorderComponent_Plus: {manual_frame_advancement: true}
    )")
                                             ->get<engine::Camera>();
    // Initialised after camera, which it reads, so the two must stay declared in this order.
    engine::Ref<RecorderComponent_Plus> recorder = camera->object().get<RecorderComponent_Plus>();
    int number = 0;
    std::vector<std::string> saved;
};

TEST_F(Recorder, SavesItsLastThreeSecondsUpright) {
    float progress = 0;
    recorder->OnFileSaveProgress.add(*recorder, [&](int, float fraction) { progress = fraction; });
    // 30 frames a second for 3 seconds make a buffer of 90. Of the 100 frames recorded, the first
    // 10 are pushed out, so the file begins with number 11.
    recorder->Setup(true, 64, 0, 30, 3, 0, 10);
    recorder->Record();
    step(100);
    recorder->Save("", true);
    ASSERT_TRUE(run_until([this] { return !saved.empty(); }, 60));
    // Progress is reported as the frame's index over the count, so the last report is 89 of 90 and
    // not 1.
    EXPECT_FLOAT_EQ(progress, 89.0f / 90);
    EXPECT_TRUE(saved[0].starts_with(data.path() + "/GifCapture-"));
    EXPECT_EQ(engine::list_files(data.path()).size(), 1u);

    const ReadGif gif(saved[0]);
    ASSERT_EQ(gif.delays, std::vector(90, 3));
    for (int i = 0; i < 90; ++i) EXPECT_EQ(number_in(gif.frames[i]), 11 + i);
}

TEST_F(Recorder, FollowsTheClockWithinItsBounds) {
    // Unless set, it keeps three seconds at 15 a second, 320 pixels wide in the camera's shape.
    recorder->Record();
    step(100);
    ASSERT_EQ(recorder->Frames().size(), 45u);
    EXPECT_EQ(recorder->Frames().back()->size(), (engine::Vec2{320, 240}));

    // From here on the clock decides when a frame is taken; before, each rendered frame was.
    recorder->manual_frame_advancement = false;
    // Values out of range are pulled to the nearest bound: width 4 to 8, rate 60 to 30, repeat -5
    // to -1 and quality 0 to 1.
    recorder->Setup(false, 4, 4, 60, 0, -5, 0);
    EXPECT_EQ((std::array{recorder->m_Width, recorder->FPS(), recorder->m_Repeat, recorder->m_Quality}),
              (std::array{8, 30, -1, 1}));
    recorder->Setup(false, 4, 4, 0, 0, -1, 2000);
    EXPECT_EQ((std::array{recorder->FPS(), recorder->m_Quality}), (std::array{1, 1000}));

    // At 10 a second, 2.05 seconds give 20 frames, with 0.05 to spare for rounding. One a second
    // for 0.1 seconds would make a buffer of less than one frame, yet one is still kept.
    for (const auto& [fps, seconds, kept] : {std::tuple{10, 5.0f, 20}, {1, 0.1f, 1}}) {
        recorder->Setup(true, 16, 0, fps, seconds, 0, 10);
        recorder->Record();
        run_for(2.05);
        EXPECT_EQ(std::ssize(recorder->Frames()), kept);
    }

    // At the screen's own rate, it takes every frame.
    engine::Clock::set_frame_rate(30);
    recorder->Setup(true, 16, 0, 30, 5, 0, 10);
    recorder->Record();
    step(30);
    EXPECT_EQ(std::ssize(recorder->Frames()), 30);
    engine::Clock::set_frame_rate(60);

    // A flush starts the wait for the next frame afresh.
    recorder->Setup(true, 16, 0, 1, 5, 0, 10);
    recorder->Record();
    run_for(1.5);
    ASSERT_EQ(std::ssize(recorder->Frames()), 1);
    // Half a second has passed since the last frame. If that were kept, the 0.6 seconds below
    // would add up to 1.1 and a frame would be taken.
    recorder->FlushMemory();
    recorder->Record();
    run_for(0.6);
    EXPECT_TRUE(recorder->Frames().empty());
}

TEST_F(Recorder, RefusesWhatItsStateDoesNotAllow) {
    EXPECT_EQ(logged("needs a camera beside it"), 0);
    spawn("RecorderComponent_Plus: {}");
    EXPECT_EQ(logged("needs a camera beside it"), 1);

    recorder->Save();
    EXPECT_TRUE(logged("Nothing to save."));
    recorder->Record();
    step(5);
    recorder->Stop();
    recorder->Record();
    // Once stopped, the recorder ignores both calls but keeps its five frames, which the next save
    // writes.
    recorder->Pause();
    EXPECT_EQ(recorder->State(), RecorderState::Stopped);

    recorder->Save("first");
    // The first save is still pre-processing, so this call and the two after it are each refused
    // with a message, which makes three.
    recorder->Save("second");
    recorder->FlushMemory();
    recorder->Record();
    EXPECT_EQ(logged("during the pre-processing step."), 3);

    // Switching the object off and on in the middle of a save must not lose the file.
    camera->object().set_active(false);
    camera->object().set_active(true);
    ASSERT_TRUE(run_until([this] { return !saved.empty(); }, 60));
    EXPECT_EQ(ReadGif(data.path() + "/first.gif").frames.size(), 5u);
}

TEST_F(Recorder, TheFileIsFinishedEvenWhenTheAppQuitsFirst) {
    recorder->Record();
    step(10);
    recorder->Save("last");
    // Paused means that the pre-processing is over, while the file may still be being written when
    // the restart comes.
    ASSERT_TRUE(run_until([this] { return recorder->State() == RecorderState::Paused; }));
    restart();
    EXPECT_EQ(ReadGif(data.path() + "/last.gif").frames.size(), 10u);
}

/// A ball that takes the player's texture, and a red marker that is on the right until the rig has turned.
constexpr std::string_view rig = R"(
    children:
      Sun: {rotation: [30, -30, 0], Light: {}}
      Eye:
        tag: turntable camera
        position: [0, 0, -6]
        Camera: {orthographic: true, orthographic_size: 3, clear: color, background: white}
        RecorderComponent_Plus: {manual_frame_advancement: true}
      Table:
        tag: turntable
        children:
          Ball: {tag: ar customized, scale: 4, MeshRenderer: {mesh: sphere}}
          Marker: {position: [3, 0, 0], MeshRenderer: {mesh: cube, color: red}}
)";

class Grabber : public support::WorldTest {
protected:
    Grabber() {
        grabber->ar_texture = std::make_shared<engine::Texture>(Image(1, 1, {40, 120, 255}));
        EXPECT_TRUE(grabber->change_turtable_go(*spawn(rig)));
    }

    void turn() {
        grabber->start_capturing();
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(run_until([this] { return grabber->grabbing_has_terminated(); }, 120));
    }

    engine::Ref<TurntableGIFGrabber> grabber =
        spawn("{TurntableGIFGrabber: {turntable: {layer: 9}, gif_width: 160, gif_height: 120}, children: {Old: {}}}")
            ->get<TurntableGIFGrabber>();
};

TEST_F(Grabber, RecordsOneTurnInTheModelsColours) {
    // This cube stands between the camera and the ball but is not part of the rig, so it must not
    // show up in the recording.
    spawn("{position: [0, 0, -3], scale: 2, MeshRenderer: {mesh: cube, color: green}}");
    // The new rig has replaced the old child, and its camera stays off until a capture starts.
    EXPECT_FALSE(grabber->object().find("Old") || grabber->turntable.camera->object().active());
    grabber->start_capturing();
    step(30);
    // Recording fills the first half of the percentage: 30 of 60 frames are half of that half.
    EXPECT_EQ(grabber->grabbing_percentage(), 0.25f);
    // The 31st frame has index 30, so it can be compared with gif.frames[30] below, half a turn
    // in.
    step();
    const Image drawn = grabber->recorder->Frames().back()->to_image();
    int while_saving = 0;
    ASSERT_TRUE(run_until(
        [&] {
            if (grabber->is_saving() && grabber->saving_percentage() > 0) {
                ++while_saving;
                EXPECT_FLOAT_EQ(grabber->grabbing_percentage(), 0.5f + grabber->saving_percentage() / 2);
            }
            return grabber->grabbing_has_terminated();
        },
        120));
    EXPECT_GT(while_saving, 0) << "saving fills the second half";
    EXPECT_TRUE(grabber->grabbing_percentage() == 1 && !grabber->turntable.camera->object().active());

    const ReadGif gif(data.path() + "/grabbed_gif.gif");
    ASSERT_EQ(gif.frames.size(), 60u);
    // White fails this test, since 255 is not above 510, and so does the blue of the ball.
    const auto is_red = [](engine::Rgba8 pixel) { return pixel.r > 2 * pixel.g; };
    // The camera shows 6 units over 120 pixels, 20 to a unit. The marker at x 3 is thus 60 right
    // of the centre at 80, and half a turn later 60 left of it.
    EXPECT_TRUE(is_red(gif.frames[0].at(140, 60)) && !is_red(gif.frames[0].at(20, 60)));
    EXPECT_TRUE(is_red(gif.frames[30].at(20, 60)) && !is_red(gif.frames[30].at(140, 60)));
    // The ball's texture has 255 blue to 120 green, about 2.1 times as much; the green cube in
    // front would turn this around.
    EXPECT_GT(gif.frames[30].at(80, 60).b, 1.5 * gif.frames[30].at(80, 60).g);

    // A band would shift whole patches of the ball's shading away from what was drawn.
    for (int left = 52; left < 108; left += 4) {
        // The differences keep their sign, so scattered errors cancel out within a patch of 4 by 4
        // pixels while a shift of the whole patch adds up. The limit allows an average of 2 per
        // pixel.
        int error = 0;
        for (int i = 0; i < 16; ++i)
            error += gif.frames[30].at(left + i % 4, 58 + i / 4).b - drawn.at(left + i % 4, 58 + i / 4).b;
        EXPECT_LE(std::abs(error), 2 * 16) << left;
    }

    std::string shared;
    const auto sharing = engine::on_share_file().subscribe(
        [&shared](auto& path, auto type) { shared = fmt::format("{} {}", type, path); });
    grabber->share();
    EXPECT_EQ(shared, "image/gif " + data.path() + "/grabbed_gif.gif");
}

TEST_F(Grabber, ATurnLongerThanTheUsualBufferEnds) {
    grabber->gif_width = grabber->gif_height = 16;
    grabber->period_seconds = 2.5f;
    grabber->frames_per_second = 40;
    // 2.5 seconds at 40 a second need 100 frames, more than the 45 a recorder keeps unless set. A
    // buffer that dropped the oldest would never hold the whole turn.
    turn();
    EXPECT_EQ(ReadGif(grabber->saved_path()).frames.size(), 100u);
}

TEST_F(Grabber, AnEarlierTurnsFileDoesNotEndTheNextTurn) {
    grabber->period_seconds = 0.5f;
    grabber->start_capturing();
    // The first turn's file may still be being written here, so its completion can fall into the
    // second turn, which must wait for its own file.
    ASSERT_TRUE(run_until([this] { return grabber->recorder->State() == RecorderState::Paused; }));
    grabber->file_name_no_ext = "second";
    turn();
    EXPECT_EQ(ReadGif(data.path() + "/second.gif").frames.size(), 15u);
    EXPECT_EQ(logged("saved_path = "), 2);
}

TEST_F(Grabber, AFileThatCannotBeWrittenFailsTheJob) {
    // A plain file stands where the path below needs a directory, so opening the GIF has to fail.
    ASSERT_TRUE(engine::write_file(data.path() + "/taken", "by a file"));
    grabber->period_seconds = 0.1f;
    grabber->use_full_path = true;
    grabber->full_path = data.path() + "/taken/turn.gif";
    turn();
    EXPECT_TRUE(grabber->has_failed() && grabber->saved_path().empty() && logged(grabber->full_path));
    EXPECT_EQ(grabber->recorder->State(), RecorderState::Paused);
    EXPECT_GT(grabber->saving_percentage(), 0) << "the job keeps how far its saving had come";

    grabber->use_full_path = false;
    // The next turn has to clear the failure and save under the default path again.
    turn();
    EXPECT_FALSE(grabber->has_failed());
}

TEST_F(Grabber, ReportsAFaultyRigAndDoesNotCapture) {
    EXPECT_FALSE(grabber->change_turtable_go(*spawn("children: {A: {tag: turntable}, B: {tag: turntable}}")));
    EXPECT_TRUE(logged("1 and only 1 object with tag 'turntable'. Found 2."));
    // The rig accepted by the fixture doesn't count any more: after a refused change, capturing
    // does not start.
    grabber->start_capturing();
    EXPECT_FALSE(grabber->is_grabbing());
}

}  // namespace
}  // namespace zun
