/*
 * Runs a CameraSource on pictures, a video and a simulated webcam, and checks its frames, its
 * errors and the order of its events. connect_camera() registers a function that opens a feed, and
 * the source calls on it when it starts or when another camera is connected, mostly seen after the
 * next step. Callbacks append to the string `events`, which tests compare as a whole, so a
 * missing, repeated or misplaced event fails them. The last tests convert raw camera rows without
 * a world, and save files to the album.
 */
#include <linux/videodev2.h>

#include "engine/device/album.h"
#include "engine/device/camera/camera_source.h"
#include "engine/device/camera/webcam.h"
#include "engine/device/permissions.h"
#include "engine/render/image.h"
#include "engine/video/file_feed.h"
#include "tests/engine/video/v4l2_camera.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

constexpr Rgba8 red{255, 0, 0, 255}, white{255, 255, 255, 255};

class CameraTest : public support::WorldTest {
protected:
    // The source is already spawned as a member when this body runs, but not initialised, so no
    // event is missed.
    CameraTest() {
        source->on_initialised.add(*source, [this] { events += "initialised "; });
        source->on_disposed.add(*source, [this] { events += "disposed "; });
        source->on_error.add(*source, [this](CameraError error) { events += fmt::format("error{} ", int(error)); });
    }

    static void connect(const std::string& path) {
        // The path is captured by value, because the source opens the feed later, when the
        // caller's string may be gone.
        connect_camera(path, [path](const CameraRequest& request) { return open_file_feed(path, request); });
    }

    /// White, but for its top left quarter.
    std::string picture(int width, int height) const {
        Image image(width, height, white);
        // Rows of an Image count from the bottom, so the top left is filled downwards from row
        // height - 1. For 8 x 8, that is 16 pixels in columns 0 to 3 of rows 7 to 4.
        for (int i = 0; i < width * height / 4; ++i) image.at(i % (width / 2), height - 1 - i / (width / 2)) = red;
        // Named by the width alone, so a second picture of the same width replaces the first.
        const std::string path = fmt::format("{}/{}.PNG", data.path(), width);
        EXPECT_TRUE(write_file(path, image.to_png()));
        return path;
    }

    Ref<CameraSource> source = spawn("CameraSource: {size: [100, 60], fps: 20}")->get<CameraSource>();
    std::string events;
};

TEST_F(CameraTest, APictureComesUprightReducedAndAtTheRequestedRate) {
    connect(picture(400, 200));
    source->initialise();
    const Ref<CameraSource> plain = spawn("CameraSource: {}")->get<CameraSource>();
    plain->initialise();
    int frames = 0, plain_frames = 0;
    // Sixty steps make one second, so the number of new frames is the rate.
    for (int i = 0; i < 60; ++i) {
        step();
        frames += source->has_new_frame();
        plain_frames += plain->has_new_frame();
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(plain_frames, 30) << "without a wish, 30 a second";
    // The picture keeps its shape within 100 x 60: the smaller of 100 / 400 and 60 / 200 is 0.25,
    // which gives 100 x 50.
    EXPECT_EQ(std::pair(source->frame()->width, source->frame()->height), std::pair(100, 50));
    EXPECT_EQ(source->frame()->pixels[0], red);
    // Frames start with their top row, unlike an Image, so index 99 is the top right corner.
    EXPECT_EQ(source->frame()->pixels[99], white);

    source->pause();
    step(3);
    EXPECT_FALSE(source->has_new_frame());
    source->play();
    step();
    EXPECT_TRUE(source->has_new_frame()) << "it plays on after a pause";

    source->initialise(false, 20, true);
    step();
    // Turning clockwise carries the red quarter from the top left to the top right, so the first
    // pixel is now white.
    EXPECT_EQ(source->frame()->pixels[49], red) << "turned clockwise";
    EXPECT_EQ(source->frame()->pixels[0], white);
    EXPECT_EQ(source->frame()->pixels.back(), white);
    connect(picture(80, 80));
    step();
    // Initialising again and connecting another camera each close the running feed first, hence a
    // "disposed" before each later "initialised".
    EXPECT_EQ(events, "initialised disposed initialised disposed initialised ");
    step(3);
    ASSERT_TRUE(source->frame());
    EXPECT_EQ(source->frame()->width, source->frame()->height) << "a square picture, turned as it comes";

    const Ref<CameraSource> tiny = spawn("CameraSource: {size: [1, 1]}")->get<CameraSource>();
    tiny->initialise();
    step();
    EXPECT_EQ(std::pair(tiny->frame()->width, tiny->frame()->height), std::pair(1, 1)) << "the mean of all of it";
}

TEST_F(CameraTest, AVideoPlaysOverAndOver) {
    connect(content_path("../tests/engine/video/colours.mp4"));
    source->initialise();
    std::string bottom_colours;
    // The waits add up to 0.5, 2.5, 4.5 and 5.5 seconds. Red, green and blue have passed by then,
    // and the second red shows that the video has begun again.
    for (const double seconds : {0.5, 2.0, 2.0, 1.0}) {
        run_for(seconds);
        const Rgba8 pixel = source->frame()->pixels.back();
        // Video compression shifts colours a little, so a strong channel is enough. Whatever is
        // neither red nor green counts as blue.
        bottom_colours += pixel.r > 230 ? 'r' : pixel.g > 230 ? 'g' : 'b';
    }
    EXPECT_EQ(bottom_colours, "rgbr");
}

TEST_F(CameraTest, WhatCannotBeOpenedIsAnErrorUntilItCan) {
    // No camera is connected yet, which gives the first of the errors.
    source->initialise();
    for (const char* name : {"/broken.jpg", "/broken.mp4"}) {
        ASSERT_TRUE(write_file(data.path() + name, "nonsense"));
        connect(data.path() + name);
        step();
    }
    connect_camera("null", [](const CameraRequest& request) { return open_webcam("/dev/null", request); });
    step();
    withhold_permission(camera_permission, PermissionAnswer::granted);
    // This picture is fine, so the missing permission is the only reason to fail, and it has an
    // error number of its own.
    connect(picture(80, 80));
    step();
    // One error for each attempt. The source was initialised once, so a failed source tries again
    // by itself whenever a camera is connected.
    EXPECT_EQ(events, "error0 error0 error0 error0 error1 ");
    EXPECT_TRUE(source->failed());

    request_permission(camera_permission);
    step();
    // Being granted the permission is followed by a call of play(), which starts the failed source
    // again without initialise().
    source->play();
    step();
    EXPECT_TRUE(source->has_new_frame() && !source->failed());
}

/// A webcam whose driver stands in this process (`support::V4l2Camera`), opened as a device.
class WebcamTest : public CameraTest {
protected:
    void plug(support::V4l2Camera::Settings settings = {}) {
        // The old camera must go before the new one is made; assigning alone would destroy it only
        // afterwards, and both would exist for a moment.
        camera.reset();
        camera = std::make_unique<support::V4l2Camera>(std::move(settings));
        connect_camera("webcam",
                       [path = camera->path()](const CameraRequest& request) { return open_webcam(path, request); });
    }
    /// Red in its top left quarter, and otherwise white.
    bool take_picture(bool damaged = false) const {
        const int width = camera->width(), height = camera->height();
        // Here y counts from the top, as in a frame and unlike the Image in picture().
        return camera->capture([=](int x, int y) { return x < width / 2 && y < height / 2 ? red : white; }, damaged);
    }
    // Colours pass through YUYV and back and are rounded on the way, so they are compared with
    // some slack.
    static bool reddish(Rgba8 c) { return c.r > 220 && c.g < 40 && c.b < 40; }
    static bool whitish(Rgba8 c) { return c.r > 220 && c.g > 220 && c.b > 220; }

    std::unique_ptr<support::V4l2Camera> camera;
};

TEST_F(WebcamTest, ShowsTheNewestPictureGivesEveryBufferBackAndLetsTheCameraGoWhenStopped) {
    plug({.fixed_rate = false});
    source->initialise();
    step();
    ASSERT_TRUE(camera->streaming());
    EXPECT_EQ(camera->rate(), 20) << "the rate that the source asks for";
    EXPECT_FALSE(source->has_new_frame());
    // An open camera is not enough: "initialised" comes only with the first picture.
    EXPECT_EQ(events, "");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // More pictures between two reads than a driver could keep if the older ones were not given back.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(camera->capture([](int, int) { return Rgba8{0, 0, 255, 255}; }));
        ASSERT_TRUE(take_picture());
        step();
        ASSERT_TRUE(source->has_new_frame());
        const CameraFrame& frame = *source->frame();
        ASSERT_EQ(std::pair(frame.width, frame.height), std::pair(320, 240)) << "the size nearest to the wish";
        const auto at = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y * frame.width + x)]; };
        // 159, 119 is the last red pixel of the quarter, and 160, 0 and 0, 120 are the first white
        // ones beside and below it.
        EXPECT_TRUE(reddish(at(0, 0)) && reddish(at(159, 119)));
        EXPECT_TRUE(whitish(at(160, 0)) && whitish(at(0, 120)) && whitish(at(319, 239)));
        step();
        // Nothing was captured since the last step, and the same picture must not be reported
        // twice.
        EXPECT_FALSE(source->has_new_frame());
    }
    EXPECT_EQ(events, "initialised ");

    source->stop();
    EXPECT_FALSE(camera->streaming()) << "a stopped source leaves the camera to others";
    EXPECT_FALSE(source->playing());
    source->play();
    // The device is opened again by playing on, without another initialise().
    step();
    EXPECT_TRUE(camera->streaming());
    source->dispose();
    EXPECT_FALSE(camera->streaming());
    // Stopping has added no event; only dispose() does.
    EXPECT_EQ(events, "initialised disposed ");
}

TEST_F(WebcamTest, SkipsADamagedPictureAndLosesACameraThatFallsSilentOrIsPulledOut) {
    plug();
    source->initialise();
    step();
    ASSERT_TRUE(take_picture(true));
    step();
    // A damaged picture is dropped without an error, and the last line of this test confirms that
    // none was recorded.
    EXPECT_FALSE(source->has_new_frame());
    ASSERT_TRUE(take_picture());
    step();
    EXPECT_TRUE(source->has_new_frame());

    // No picture arrives from here on. The source gives up somewhere between 4.5 and 5.5 seconds
    // of silence.
    run_for(4.5);
    EXPECT_FALSE(source->failed()) << "a camera may be slow";
    run_for(1);
    EXPECT_TRUE(source->failed());
    EXPECT_FALSE(camera->streaming()) << "a lost camera is closed";

    // The same device under another name. The new connection makes the failed source open it
    // again.
    connect_camera("webcam again",
                   [path = camera->path()](const CameraRequest& request) { return open_webcam(path, request); });
    step();
    ASSERT_TRUE(take_picture());
    step();
    EXPECT_TRUE(source->has_new_frame() && !source->failed());
    camera->unplug();
    // Pulling out is noticed at the next step, without the wait that silence needs.
    step();
    EXPECT_TRUE(source->failed());
    // Both losses give the same error, and the recovery between them sends no second
    // "initialised".
    EXPECT_EQ(events, "initialised error2 error2 ");
}

TEST_F(WebcamTest, ACameraThatSendsNoYuyvOrCannotStartIsRefused) {
    const std::pair<support::V4l2Camera::Settings, const char*> cameras[] = {
        {{.formats = {V4L2_PIX_FMT_MJPEG}}, "is no camera that streams YUYV"},
        {{.buffers = 0}, "Cannot open the camera"},
        {{.mappable = false}, "Cannot open the camera"},
    };
    for (const auto& [settings, complaint] : cameras) {
        // Two cameras share a complaint and the log keeps earlier messages, so the count is
        // compared with the one before the attempt.
        const int complaints = support::logged(complaint);
        plug(settings);
        source->initialise();
        step();
        EXPECT_EQ(support::logged(complaint), complaints + 1) << complaint;
        EXPECT_FALSE(camera->streaming());
    }
    EXPECT_EQ(events, "error0 error0 error0 ");
}

TEST(Webcam, ConvertsPaddedRowsAndRefusesAShortBuffer) {
    // Each row a pair of pixels and two bytes of padding. The last three rows each need every weight of the
    // conversion to come out as they do.
    const Bytes rows{81,  90,  81, 240, 0, 0,  //
                     235, 128, 16, 128, 0, 0,  //
                     19,  192, 19, 240, 0, 0,  //
                     0,   0,   0,  0,   0, 0,  //
                     44,  0,   44, 255, 0, 0};
    CameraFrame frame;
    frame.resize(2, 5);
    // A pair of pixels takes four bytes: a brightness for each, with the two colour values they
    // share between and after them. So the first row gives two equal reds, and the second, with
    // brightnesses of 235 and 16, white and black. The row length of 6 skips the padding.
    ASSERT_TRUE(convert_yuyv(rows, 6, frame));
    EXPECT_EQ(frame.pixels, (std::vector<Rgba8>{red,
                                                red,
                                                white,
                                                {0, 0, 0, 255},
                                                {182, 0, 132, 255},
                                                {182, 0, 132, 255},
                                                {0, 135, 0, 255},
                                                {0, 135, 0, 255},
                                                {235, 0, 0, 255},
                                                {235, 0, 0, 255}}));
    // Five rows of 6 need 30 bytes. With 29 the buffer is refused, even though only padding is
    // missing.
    EXPECT_FALSE(convert_yuyv(ByteView(rows).first(rows.size() - 1), 6, frame));
    // Two pixels need 4 bytes, so rows of 3 would overlap.
    EXPECT_FALSE(convert_yuyv(rows, 3, frame)) << "rows narrower than their pixels";

    CameraFrame row;
    row.resize(2, 1);
    ASSERT_TRUE(convert_yuyv(ByteView(rows).first(4), 4, row)) << "a row without padding";
    EXPECT_EQ(row.pixels, (std::vector<Rgba8>{red, red}));
}

TEST_F(CameraTest, TheAlbumNeverOverwritesOrLeavesItsFolder) {
    const std::string file = picture(8, 8);
    // {0} is replaced by a number, and the second round moves on to 1 because a_0.gif exists.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(save_video_to_album(file, "Nubo", "a_{0}.gif"), AlbumPermission::Granted);
    EXPECT_EQ(save_video_to_album(file, "Nubo", "../a_{0}.gif"), AlbumPermission::Denied);
    // The listing starts one folder above the album, where the refused name would have led, so a
    // file written there would show up.
    EXPECT_EQ(list_files_recursively(pictures_folder()), (std::vector<std::string>{"Nubo/a_0.gif", "Nubo/a_1.gif"}));
}

}  // namespace
