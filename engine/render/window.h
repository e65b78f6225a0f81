#pragma once

#include <string>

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

/// From now on the window keeps a copy of each frame as it reached the window, for `shown_picture`: a copy a frame.
void keep_shown_pictures();
/// What the window showed last; empty without a window, or before `keep_shown_pictures`.
Image shown_picture();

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

/// What the cameras drew the last time the screen was drawn, shadows aside.
struct RenderStats {
    int draws = 0, triangles = 0;
    int still_pictures_drawn = 0;  ///< Parts of the picture of what stands still, which is otherwise kept.
};
RenderStats render_stats();

struct RenderSettings {
    /// Whether a camera keeps a picture of what stands still, to draw over it only what moves. It does so only on the
    /// software rasteriser, which needs it; off is for comparing the two.
    bool keep_still_pictures = true;
    /// Pixels. In a window, a frame in which nothing has moved so far since the screen's 3D picture was last drawn
    /// keeps that picture, and only the overlay is painted over it again; 0 draws every frame whole.
    float unseen_motion = 0.5f;
};
RenderSettings& render_settings();

}  // namespace engine
