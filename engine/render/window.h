#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {

struct WindowOptions {
    std::string title;
    std::string icon;  ///< A picture's path under content/, or empty.
    bool fullscreen = false;
};

/// Opens a resizable window of the `Screen`'s size, for as long as the world lasts. It shows every frame, feeds `Input`
/// and `Screen`, and asks the world to quit when it is closed. F11 toggles full screen and F3 the gizmos.
///
/// Call it before anything is drawn. Throws without a display or OpenGL ES 3.
void open_window(const WindowOptions& options);

/// How many of the display's refreshes each frame waits for: 1 at first, and 0 for none. A software rasteriser never
/// waits.
void set_vertical_sync(int count);

/// From now on `shown_picture` gives what the window shows: read back from the display where that can be done, as on
/// an X server, and elsewhere from a copy of each frame as it reached the window, which costs a copy a frame.
void keep_shown_pictures();
/// What the window showed last; empty without a window, or before `keep_shown_pictures`. Throws where the X server
/// that the window is on does not give it.
Image shown_picture();

/// Asks for the window to take a new size, in pixels, as a person's drag of its border does; the screen takes the
/// size that the window gets as a frame begins. False without a window.
bool resize_window(int width, int height);

/// Gives the world its renderer, which any camera, light, renderer or window also does. With no window it draws only
/// what is asked for, and needs no graphics device until then.
void start_rendering();

/// The screen as it now stands, drawn afresh; empty without OpenGL ES 3. Not from inside a rendering hook.
Image capture_screen();
/// The same as a PNG file.
[[nodiscard]] bool save_screenshot(const std::string& path);
/// The screen as `capture_screen` gives it, but drawn whole, with nothing kept from earlier frames and the clock where
/// it stands: what that picture must match. The render settings are left as they were, and the next frame may be drawn
/// whole.
Image capture_whole_screen();

/// Why a frame is drawn whole, rather than kept or drawn over a copy of what was kept. Each of the two that keep
/// pictures gives its reason in every frame that it does not keep: the window's picture, held while nothing that the
/// cameras show moves by a visible amount, and each camera's picture of what stands still.
enum class DrawnWhole {
    // The window's picture.
    unwatched,            ///< There is no window, `unseen_motion` is 0, or a camera gives its picture to a hook.
    nothing_held,         ///< No picture is held, or other cameras drew it.
    extras,               ///< The gizmos, debug lines or immediate drawing are shown.
    input,                ///< A key, a touch or the wheel, lately.
    surroundings,         ///< The settings, the lights, the air or the screen's size have changed.
    came_or_went,         ///< Something has come, gone or changed otherwise than by moving.
    animates,             ///< What a shader animates by itself is in sight while game time runs.
    shadow_out_of_sight,  ///< Something out of sight that casts a shadow has moved or may sway.
    moved,                ///< Something has moved by a visible amount.
    veil,                 ///< The overlay's veil laid over the picture kept has changed or gone.
    // A camera's picture of what stands still.
    kept_by_none,  ///< It keeps none: on a graphics card, or with `keep_still_pictures` off.
    view,          ///< The view or the surroundings differ from the frame before.
    picture_anew,  ///< Its picture itself is drawn anew whole: the first, or the first after a change of view.
    sky,           ///< The sky is drawn over what moves, since not everything solid covers it.
    hook_drew,     ///< A hook of the camera drew, which may reach anywhere.
};
constexpr int drawn_whole_reasons = static_cast<int>(DrawnWhole::hook_drew) + 1;
std::string_view name_of(DrawnWhole reason);

/// What the cameras drew the last time the screen was drawn, shadows aside.
struct RenderStats {
    int draws = 0, triangles = 0;
    int still_pictures_drawn = 0;  ///< Parts of the picture of what stands still, which is otherwise kept.
    /// Veils of the overlay laid over the cameras' picture as its edges were smoothed, in the same pass.
    int veils_folded = 0;
    /// By reason, how often the frame or a camera's part of it was drawn whole.
    std::array<int, drawn_whole_reasons> drawn_whole{};

    RenderStats& operator+=(const RenderStats& other);
};
RenderStats render_stats();
/// The same added up over every frame since rendering started.
RenderStats render_totals();

struct RenderSettings {
    /// Whether a camera keeps a picture of what stands still, to draw over it only what moves. It does so only on the
    /// software rasteriser, which needs it; off is for comparing the two.
    bool keep_still_pictures = true;
    /// Pixels. In a window, a frame in which nothing has moved so far since the screen's 3D picture was last drawn
    /// keeps that picture, and only the overlay is painted over it again; 0 draws every frame whole.
    float unseen_motion = 0.5f;
    /// The size at which the screen's cameras draw their 3D picture, as a share of the screen's: the edge filter, or
    /// the multisampling, then draws it at the screen's full size, under the UI, which is always drawn at full size.
    /// 0 chooses 0.75 on the software rasteriser and 1 on a graphics card.
    float scene_scale = 0;
};
RenderSettings& render_settings();
/// The scale at which the screen's cameras draw, as the settings choose it.
float scene_scale();

}  // namespace engine
