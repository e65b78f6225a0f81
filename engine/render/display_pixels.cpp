#include "engine/render/display_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>

namespace engine {
namespace {

/// A channel's value from 0 to 255, from where its mask says that it lies in a pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long largest = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / largest);
}

/// Takes an error of the display, such as a window that lies partly off the screen being read, as a failure of the
/// call that made it, where the default ends the program.
int ignore(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool is_on_x_server(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

std::optional<Image> read_from_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!is_on_x_server(window) || !SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    // After every request before it, the last frame's pixels among them, has been carried out.
    XSync(display, False);
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return std::nullopt;
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const auto handler = XSetErrorHandler(ignore);
    const std::unique_ptr<XImage, decltype(destroy)> read(
        XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap),
        destroy);
    XSync(display, False);
    XSetErrorHandler(handler);
    if (!read) return std::nullopt;
    Image picture(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(read.get(), x, attributes.height - 1 - y);
            picture.at(x, y) = {channel(pixel, read->red_mask), channel(pixel, read->green_mask),
                                channel(pixel, read->blue_mask), 255};
        }
    }
    return picture;
}

}  // namespace engine
