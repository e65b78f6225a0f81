/*
 * Owns the process's OpenGL ES context, the stack of drawing targets and the lifetime of OpenGL
 * names. `ready` or `start_on_display` starts the context, and whichever comes first decides
 * whether there is a display. Each `TargetScope` links to the one outside it, and `bind_current`
 * applies the innermost to OpenGL. Handles consult the same device state before they delete
 * anything.
 */
#include "engine/render/gpu/device.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/base/log.h"
#include "engine/render/gpu/handle.h"

namespace engine::gpu {
namespace {

struct Device {
    bool tried = false, running = false, on_display = false, software = false;
    SDL_Window* window = nullptr;
};
Device device;
// Head of a chain that runs through `outer_`; it points at living scopes and is null outside them
// all.
const TargetScope* innermost_target = nullptr;

/// The software rasteriser allocates megabytes of bins in each frame and frees them again. Left to its defaults, the
/// allocator hands them back to the kernel, and faulting them in anew triples the cost of a frame.
void keep_freed_memory() {
    // Up to 256 MiB of free memory stays at the top of the heap, and blocks under 32 MiB come from
    // the heap instead of mappings of their own, which would be unmapped on every free. Setting
    // these also stops glibc from adjusting the thresholds itself.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

/// Whether SDL's video driver of this name could show a window. Those that show nothing are no display; nor is
/// Wayland with neither its socket nor its folder named, where its library would add a complaint of its own.
bool may_show(std::string_view driver) {
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") return false;
    return driver != "wayland" || std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
}

bool start_video(bool on_display) {
    if (!on_display) return SDL_VideoInit("offscreen") == 0;
    // A driver named by the hint, or by its environment variable, is the only one tried; null lets
    // SDL read it.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return SDL_VideoInit(nullptr) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        if (may_show(SDL_GetVideoDriver(i)) && SDL_VideoInit(SDL_GetVideoDriver(i)) == 0) return true;
    }
    // Replaces whatever the last driver reported, since `start` puts this text in its exception.
    SDL_SetError("there is no display");
    return false;
}

void start(bool on_display) {
    // Set before anything can fail, so that a failed start is not tried again at every draw.
    device.tried = true;
    // Hints count only if set before the video starts. Without this one SDL would turn an
    // interrupt signal into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (start_video(on_display)) {
        // These attributes must be set before the window is created, as it is made to match them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
            SDL_GL_SetAttribute(channel, 8);
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        device.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 64, 64,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    }
    // A null window also covers video that did not start; SDL's error text tells which step
    // failed.
    if (!device.window || !SDL_GL_CreateContext(device.window)) {
        throw std::runtime_error(fmt::format("Cannot draw with OpenGL ES 3.0: {}", SDL_GetError()));
    }
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device.running = true;
    device.on_display = on_display;
    device.software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
    if (device.software) keep_freed_memory();
    SDL_GL_SetSwapInterval(device.software ? 0 : 1);
    // Rows of pixels are uploaded without padding. A row of 5 RGB pixels has 15 bytes, where the
    // default alignment of 4 would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // The driver may be torn down before the statics that hold handles.
    std::atexit([] { device.running = false; });
}

}  // namespace

bool ready() {
    try {
        if (!device.tried) start(false);
    } catch (const std::runtime_error& error) {
        // Reached at most once, as `tried` is already set; later calls just return false.
        log_error("{}", error.what());
    }
    return device.running;
}

SDL_Window* start_on_display() {
    // Once started here, further calls return the same window. After a start without a display, or
    // a failed one, the check below throws.
    if (!device.tried) start(true);
    if (!device.running || !device.on_display)
        throw std::logic_error("A window must be opened before anything is drawn");
    return device.window;
}

void set_swap_interval(int count) {
    // With software drawing the interval stays at the 0 that `start` chose.
    if (device.on_display && !device.software) SDL_GL_SetSwapInterval(count);
}

bool is_software() { return device.software; }

TargetScope::TargetScope(unsigned framebuffer, int width, int height)
    : framebuffer_(framebuffer), width_(width), height_(height), outer_(std::exchange(innermost_target, this)) {
    bind_current();
}

TargetScope::TargetScope(unsigned framebuffer, int width, int height, const PixelRect& clip)
    : framebuffer_(framebuffer),
      width_(width),
      height_(height),
      clip_(clip),
      outer_(std::exchange(innermost_target, this)) {
    bind_current();
}

TargetScope::~TargetScope() {
    // Scopes must end in the reverse order of their making, or this would bring back one that is
    // already gone.
    innermost_target = outer_;
    bind_current();
}

void TargetScope::bind_current() {
    // After the outermost scope ends, its framebuffer simply stays bound.
    if (!innermost_target) return;
    glBindFramebuffer(GL_FRAMEBUFFER, innermost_target->framebuffer_);
    glViewport(0, 0, innermost_target->width_, innermost_target->height_);
    if (const auto& clip = innermost_target->clip_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x, clip->y, clip->width, clip->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Clears obey the write masks as well as the scissor, so a mask left by an earlier draw would
    // hold back parts of the next clear.
    glColorMask(true, true, true, true);
    glDepthMask(true);
}

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    // Boxes of 10 by 10 at (0, 0) and (6, 4) share 4 by 6 at (6, 4). For boxes apart the
    // difference is negative, and becomes 0.
    return {left, bottom, std::max(0, std::min(a.x + a.width, b.x + b.width) - left),
            std::max(0, std::min(a.y + a.height, b.y + b.height) - bottom)};
}

PixelRect enclosing(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    // The same two boxes give 16 by 14 at (0, 0).
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

void merge_overlapping(std::vector<PixelRect>& rects) {
    // Starts over after each merge, because the grown rectangle may now reach ones that it missed
    // before. Every merge removes one rectangle, so this ends. Those that only share an edge stay
    // apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (!rects[i].overlaps(rects[j])) continue;
                rects[i] = enclosing(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

void copy_framebuffer(unsigned from, unsigned to, int width, int height, unsigned buffers) {
    const TargetScope target(to, width, height);
    // Must follow the scope, which binds `to` for both reading and drawing. The scope also
    // switches the scissor off, which would otherwise clip the copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, buffers, GL_NEAREST);
}

Handle::Handle(Kind kind) : kind_(kind) {
    switch (kind) {
    case Kind::texture: glGenTextures(1, &name_); break;
    case Kind::buffer: glGenBuffers(1, &name_); break;
    case Kind::vertex_array: glGenVertexArrays(1, &name_); break;
    case Kind::framebuffer: glGenFramebuffers(1, &name_); break;
    case Kind::renderbuffer: glGenRenderbuffers(1, &name_); break;
    case Kind::program: name_ = glCreateProgram(); break;
    }
}

Handle::~Handle() {
    // Once `running` is off at exit, the name is left alone, as OpenGL may no longer be callable.
    if (name_ == 0 || !device.running) return;
    switch (kind_) {
    case Kind::texture: glDeleteTextures(1, &name_); break;
    case Kind::buffer: glDeleteBuffers(1, &name_); break;
    case Kind::vertex_array: glDeleteVertexArrays(1, &name_); break;
    case Kind::framebuffer: glDeleteFramebuffers(1, &name_); break;
    case Kind::renderbuffer: glDeleteRenderbuffers(1, &name_); break;
    case Kind::program: glDeleteProgram(name_); break;
    }
}

}  // namespace engine::gpu
