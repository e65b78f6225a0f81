#pragma once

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

/// While one exists, drawing goes to its framebuffer. They nest.
class TargetScope {
public:
    TargetScope(unsigned framebuffer, int width, int height);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;

    /// Binds the innermost one, with no scissor and every buffer writable.
    static void bind_current();

private:
    unsigned framebuffer_;
    int width_, height_;
    const TargetScope* outer_;
};

/// Copies `buffers` (OpenGL's bits) between framebuffers of one size.
void copy_framebuffer(unsigned from, unsigned to, int width, int height, unsigned buffers);

}  // namespace engine::gpu
