#include "engine/device/album.h"
#include "engine/device/camera/camera_source.h"
#include "engine/device/camera/webcam.h"
#include "engine/device/permissions.h"
#include "engine/render/image.h"
#include "engine/video/file_feed.h"
#include "tests/support/world_test.h"

namespace {

using namespace engine;

constexpr Rgba8 red{255, 0, 0, 255}, white{255, 255, 255, 255};

class CameraTest : public support::WorldTest {
protected:
    CameraTest() {
        source->on_initialised.add(*source, [this] { events += "initialised "; });
        source->on_disposed.add(*source, [this] { events += "disposed "; });
        source->on_error.add(*source, [this](CameraError error) { events += fmt::format("error{} ", int(error)); });
    }

    static void connect(const std::string& path) {
        connect_camera(path, [path](const CameraRequest& request) { return open_file_feed(path, request); });
    }

    /// White, but for its top left quarter.
    std::string picture(int width, int height) const {
        Image image(width, height, white);
        for (int i = 0; i < width * height / 4; ++i) image.at(i % (width / 2), height - 1 - i / (width / 2)) = red;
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
    for (int i = 0; i < 60; ++i) {
        step();
        frames += source->has_new_frame();
        plain_frames += plain->has_new_frame();
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(plain_frames, 30) << "without a wish, 30 a second";
    EXPECT_EQ(std::pair(source->frame()->width, source->frame()->height), std::pair(100, 50));
    EXPECT_EQ(source->frame()->pixels[0], red);
    EXPECT_EQ(source->frame()->pixels[99], white);

    source->pause();
    step(3);
    EXPECT_FALSE(source->has_new_frame());
    source->play();
    step();
    EXPECT_TRUE(source->has_new_frame()) << "it plays on after a pause";

    source->initialise(false, 20, true);
    step();
    EXPECT_EQ(source->frame()->pixels[49], red) << "turned clockwise";
    EXPECT_EQ(source->frame()->pixels[0], white);
    EXPECT_EQ(source->frame()->pixels.back(), white);
    connect(picture(80, 80));
    step();
    EXPECT_EQ(events, "initialised disposed initialised disposed initialised ");
}

TEST_F(CameraTest, AVideoPlaysOverAndOver) {
    connect(content_path("../tests/engine/video/colours.mp4"));
    source->initialise();
    std::string bottom_colours;
    for (const double seconds : {0.5, 2.0, 2.0, 1.0}) {
        run_for(seconds);
        const Rgba8 pixel = source->frame()->pixels.back();
        bottom_colours += pixel.r > 230 ? 'r' : pixel.g > 230 ? 'g' : 'b';
    }
    EXPECT_EQ(bottom_colours, "rgbr");
}

TEST_F(CameraTest, WhatCannotBeOpenedIsAnErrorUntilItCan) {
    source->initialise();
    for (const char* name : {"/broken.jpg", "/broken.mp4"}) {
        ASSERT_TRUE(write_file(data.path() + name, "nonsense"));
        connect(data.path() + name);
        step();
    }
    connect_camera("null", [](const CameraRequest& request) { return open_webcam("/dev/null", request); });
    step();
    withhold_permission(camera_permission, PermissionAnswer::granted);
    connect(picture(80, 80));
    step();
    EXPECT_EQ(events, "error0 error0 error0 error0 error1 ");
    EXPECT_TRUE(source->failed());

    request_permission(camera_permission);
    step();
    source->play();
    step();
    EXPECT_TRUE(source->has_new_frame() && !source->failed());
}

TEST(Webcam, ConvertsPaddedRowsAndRefusesAShortBuffer) {
    const Bytes rows{81, 90, 81, 240, 0, 0, 235, 128, 16, 128, 0, 0};
    CameraFrame frame;
    frame.resize(2, 2);
    ASSERT_TRUE(convert_yuyv(rows, 6, frame));
    EXPECT_EQ(frame.pixels, (std::vector<Rgba8>{red, red, white, {0, 0, 0, 255}}));
    EXPECT_FALSE(convert_yuyv(ByteView(rows).first(9), 6, frame));
}

TEST_F(CameraTest, TheAlbumNeverOverwritesOrLeavesItsFolder) {
    const std::string file = picture(8, 8);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(save_video_to_album(file, "Nubo", "a_{0}.gif"), AlbumPermission::Granted);
    EXPECT_EQ(save_video_to_album(file, "Nubo", "../a_{0}.gif"), AlbumPermission::Denied);
    EXPECT_EQ(list_files_recursively(pictures_folder()), (std::vector<std::string>{"Nubo/a_0.gif", "Nubo/a_1.gif"}));
}

}  // namespace
