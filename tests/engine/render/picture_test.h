/*
 * Draws a test's world on a small screen and reads single pixels back as colours. The fixture
 * spawns the camera, seen_at turns a world point into a pixel of a freshly captured picture, and
 * looks_like compares that colour within a tolerance and words the failure.
 */
#pragma once

#include "engine/base/value.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "tests/support/world_test.h"

namespace support {

/// A 64 x 64 screen that shows x and y from -4 to 4, over dark red.
class PictureTest : public WorldTest {
protected:
    PictureTest() {
        engine::Screen::set_size(64, 64);
        camera =
            spawn(
                "{position: [0, 0, -10], Camera: {orthographic: true, orthographic_size: 4, background: [0.25, 0, 0]}}")
                ->get<engine::Camera>();
    }
    // The size outlasts the world, so it is put back for the tests that follow.
    ~PictureTest() override { engine::Screen::set_size(1280, 720); }

    /// The colour now shown at a point of the world.
    engine::Rgba8 seen_at(engine::Vec3 point) const {
        const engine::Vec3 pixel = camera->world_to_screen(point);
        // With 64 pixels for 8 units, x = -2 falls on column 16. The point must be in view, as
        // nothing clamps it here.
        return engine::capture_screen().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    static constexpr engine::Rgba8 background{64, 0, 0}, white{255, 255, 255}, red{255, 0, 0}, green{0, 255, 0},
        blue{0, 0, 255};
    engine::Ref<engine::Camera> camera;
};

inline testing::AssertionResult looks_like(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 2) {
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return testing::AssertionSuccess();
    }
    // The + makes each channel an int, so that it prints as a number.
    return testing::AssertionFailure() << "it is " << +actual.r << ", " << +actual.g << ", " << +actual.b;
}

}  // namespace support
