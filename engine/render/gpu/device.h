#pragma once

#include <optional>
#include <vector>

struct SDL_Window;

/// The one OpenGL ES context. It is made when something is first drawn, and lasts as long as the process.
namespace engine::gpu {

/// Starts it with no display, unless it runs already. False, after one line in the log, when it cannot start.
bool ready();
/// Starts it in a hidden window on the display; throws when that fails, or when it already runs without one.
SDL_Window* start_on_display();

/// Nothing happens until it runs on a display.
void set_swap_interval(int count);

/// Whether the processor does the drawing.
bool is_software();

/// Pixels from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool overlaps(const PixelRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

/// Where both are; empty where they do not overlap.
PixelRect overlap(const PixelRect& a, const PixelRect& b);
/// The least rectangle around both.
PixelRect enclosing(const PixelRect& a, const PixelRect& b);
/// Each overlapping pair becomes the rectangle around both, until none overlap.
void merge_overlapping(std::vector<PixelRect>& rects);

/// While one exists, drawing goes to its framebuffer, and within `clip` where that is given. They nest.
class TargetScope {
public:
    TargetScope(unsigned framebuffer, int width, int height);
    TargetScope(unsigned framebuffer, int width, int height, const PixelRect& clip);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;

    /// Binds the innermost one, with every buffer writable.
    static void bind_current();

private:
    unsigned framebuffer_;
    int width_, height_;
    std::optional<PixelRect> clip_;
    const TargetScope* outer_;
};

/// Copies `buffers` (OpenGL's bits) between framebuffers of one size.
void copy_framebuffer(unsigned from, unsigned to, int width, int height, unsigned buffers);

}  // namespace engine::gpu
