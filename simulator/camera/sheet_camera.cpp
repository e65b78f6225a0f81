/*
 * Renders a camera's view of a hand-held page over a wooden table by tracing a ray through each
 * pixel. Opening the camera makes a SheetFeed, which paints the table once and copies it into each
 * new frame. When the name of the sheet changes, the page is loaded and its clock restarted. From
 * the time since then, hold_after gives the page's place and tilt, which draw_page uses to find
 * the point of the page behind each pixel.
 */
#include "simulator/camera/sheet_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/math.h"
#include "engine/render/image.h"

namespace sim {
namespace {

using engine::CameraFrame;
using engine::Quat;
using engine::Rgba8;
using engine::Vec3;

constexpr float page_width = 297, page_height = 210;  ///< Millimetres, like every length here.
constexpr float share_of_view = 0.76f;                ///< Of the frame's height, that the page fills.
constexpr float slide_seconds = 0.8f;
constexpr float highest_fps = 20;

/// The page's middle and its axes, as a camera sees them that looks along +z.
struct Hold {
    Vec3 centre;
    Quat rotation;
};

Hold hold_after(float seconds, float distance) {
    const auto waver = [&](float amount, float speed) { return amount * std::sin(seconds * speed); };
    // Runs from 1 down to 0, quickly at first and gently at the end. After 0.4 s it is 0.5 cubed =
    // 0.125, so the page is still 26 mm low and turned by 1.5 degrees.
    const float to_come = std::pow(1 - engine::clamp01(seconds / slide_seconds), 3.0f);
    return {{waver(3, 0.9f), 6 + waver(2.5f, 1.3f) - page_height * to_come, distance + waver(8, 0.6f)},
            Quat::from_euler(9 + waver(2, 1.1f), waver(4, 0.7f), waver(1.5f, 0.8f) - 12 * to_come)};
}

/// `x` and `y` are in pixels, and at least one away from the far edges.
Rgba8 sample(const engine::Image& page, float x, float y, float light) {
    // Blends the four pixels around the point. The one to the right and the row above are read as
    // well, hence the limit on `x` and `y`.
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    const float right = x - column, up = y - row;
    const Rgba8* low = &page.pixels[static_cast<std::size_t>(row) * page.width + column];
    const Rgba8* high = low + page.width;
    const auto blend = [&](std::uint8_t Rgba8::* channel) {
        const float below = engine::lerp_unclamped(low[0].*channel, low[1].*channel, right);
        const float above = engine::lerp_unclamped(high[0].*channel, high[1].*channel, right);
        return static_cast<std::uint8_t>(engine::lerp_unclamped(below, above, up) * light);
    };
    return {blend(&Rgba8::r), blend(&Rgba8::g), blend(&Rgba8::b), 255};
}

/// Planks under a lamp.
CameraFrame table_top(int width, int height) {
    CameraFrame table;
    table.resize(width, height);
    auto out = table.pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (x - width / 2.0f) / height, v = (y - height / 2.0f) / height;
            // The whole part numbers the plank, and the fraction is the place across it. The small
            // share of `u` makes the planks run slightly askew.
            const float across = (v + 0.05f * u) * 4.2f + 9, plank = std::floor(across);
            const float grain = std::sin(across * 47 + 2.5f * std::sin(u * 3 + plank * 2) + plank);
            // Darkens the first 1/45 of each plank's width, as a gap between the boards.
            const float joint = engine::clamp01((across - plank) * 45);
            // The first bracket is at most 0.995 and the other factors at most 1, so no channel
            // can overflow its byte.
            const float light = (0.94f + 0.025f * grain + 0.03f * std::sin(plank * 5)) * (0.8f + 0.2f * joint) *
                                (1 - 0.22f * (u * u + v * v));
            const auto lit = [&](float channel) { return static_cast<std::uint8_t>(channel * light); };
            *out++ = {lit(214), lit(164), lit(110), 255};
        }
    }
    return table;
}

class SheetFeed final : public engine::CameraFeed {
public:
    SheetFeed(std::function<std::string()> which_sheet, const engine::CameraRequest& request)
        : which_sheet_(std::move(which_sheet)),
          pacer_(std::min(request.fps, highest_fps)),
          table_(table_top(request.width, request.height)) {}

    Result read(CameraFrame& frame) override {
        // Comes first, so that between frames the sheet is neither asked for nor loaded.
        if (!pacer_.due()) return Result::nothing_new;
        if (std::string wanted = which_sheet_(); wanted != sheet_) pick_up(std::move(wanted));
        // The whole table is copied back, which wipes out the page where it was in the last frame.
        frame = table_;
        if (page_) draw_page(frame);
        return Result::new_frame;
    }

private:
    void pick_up(std::string sheet) {
        sheet_ = std::move(sheet);
        page_ = engine::Image::read(engine::content_path(sheet_));
        // Read after the image has loaded, so that a slow load does not use up part of the slide.
        picked_up_at_ = engine::Clock::real_now();
    }

    /// Follows the ray of each pixel to the page's plane.
    void draw_page(CameraFrame& frame) const {
        const float focal_length = static_cast<float>(std::max(frame.width, frame.height));
        // At 640 x 480 the focal length is 640 and the distance 210 * 640 / (0.76 * 480) = 368 mm.
        // There the page is 365 pixels high, which is 0.76 of 480.
        const float distance = page_height * focal_length / (share_of_view * frame.height);
        const Hold hold = hold_after(static_cast<float>(engine::Clock::real_now() - picked_up_at_), distance);
        const Quat to_page = inverse(hold.rotation);
        // Working in the page's own axes puts its plane at z = 0. Rotation is linear, so moving
        // one pixel to the right adds the same step all along a row.
        const Vec3 eye = to_page * -hold.centre, step = to_page * Vec3::right;
        const float last_column = page_->width - 1.0f, last_row = page_->height - 1.0f;

        auto out = frame.pixels.begin();
        for (int y = 0; y < frame.height; ++y) {
            Vec3 ray = to_page * Vec3{-frame.width / 2.0f, frame.height / 2.0f - y, focal_length};
            for (int x = 0; x < frame.width; ++x, ++out, ray += step) {
                // The point where the ray reaches z = 0. The small tilts from hold_after keep the
                // page far from edge-on, so ray.z does not come near 0.
                const Vec3 hit = eye - ray * (eye.z / ray.z);
                const float u = hit.x / page_width + 0.5f, v = hit.y / page_height + 0.5f;
                // Stopping short of 1 leaves sample its neighbours: on a page 1001 pixels wide, x
                // stays below 999. As `v` grows upwards, row 0 of the image is the page's lower
                // edge.
                if (u < 0 || u >= 0.999f || v < 0 || v >= 0.999f) continue;
                *out = sample(*page_, u * last_column, v * last_row, 0.96f + 0.04f * (v - u));
            }
        }
    }

    std::function<std::string()> which_sheet_;
    engine::FramePacer pacer_;
    CameraFrame table_;
    std::string sheet_;
    std::optional<engine::Image> page_;
    double picked_up_at_ = 0;
};

}  // namespace

engine::CameraOpener sheet_camera(std::function<std::string()> which_sheet) {
    return [which_sheet = std::move(which_sheet)](const engine::CameraRequest& request) {
        // Each feed gets its own copy of the function, so one opener can open the camera
        // repeatedly.
        return std::make_unique<SheetFeed>(which_sheet, request);
    };
}

}  // namespace sim
