#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/display_pixels.h"
#include "engine/render/gizmos.h"
#include "engine/render/gpu/device.h"
#include "engine/render/pipeline/render_system.h"

namespace engine {
namespace {

std::optional<Key> key_of(SDL_Keycode code) {
    struct Run {
        SDL_Keycode first, last;
        Key key;
    };
    static constexpr Run runs[] = {{SDLK_a, SDLK_z, Key::a},
                                   {SDLK_0, SDLK_9, Key::digit0},
                                   {SDLK_KP_1, SDLK_KP_9, Key::digit1},
                                   {SDLK_F1, SDLK_F12, Key::f1}};
    static constexpr std::pair<SDL_Keycode, Key> singles[] = {
        {SDLK_LEFT, Key::left},
        {SDLK_RIGHT, Key::right},
        {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},
        {SDLK_HOME, Key::home},
        {SDLK_END, Key::end},
        {SDLK_PAGEUP, Key::page_up},
        {SDLK_PAGEDOWN, Key::page_down},
        {SDLK_SPACE, Key::space},
        {SDLK_RETURN, Key::enter},
        {SDLK_KP_ENTER, Key::enter},
        {SDLK_ESCAPE, Key::escape},
        {SDLK_TAB, Key::tab},
        {SDLK_BACKSPACE, Key::backspace},
        {SDLK_DELETE, Key::delete_},
        {SDLK_LSHIFT, Key::shift},
        {SDLK_RSHIFT, Key::shift},
        {SDLK_LCTRL, Key::control},
        {SDLK_RCTRL, Key::control},
        {SDLK_LALT, Key::alt},
        {SDLK_RALT, Key::alt},
        {SDLK_PLUS, Key::plus},
        {SDLK_EQUALS, Key::plus},
        {SDLK_KP_PLUS, Key::plus},
        {SDLK_MINUS, Key::minus},
        {SDLK_KP_MINUS, Key::minus},
        {SDLK_BACKQUOTE, Key::backquote},
        {SDLK_KP_0, Key::digit0},
    };
    for (const auto [first, last, key] : runs) {
        if (code >= first && code <= last) return static_cast<Key>(static_cast<int>(key) + code - first);
    }
    for (const auto [theirs, ours] : singles) {
        if (code == theirs) return ours;
    }
    return {};
}

class Window : public System {
public:
    ~Window() override {
        Clock::set_wake_check(nullptr);
        SDL_HideWindow(window_);
    }

    void open(SDL_Window* window, const WindowOptions& options) {
        window_ = window;
        SDL_SetWindowTitle(window_, options.title.c_str());
        if (!options.icon.empty()) set_icon(options.icon);
        SDL_SetWindowSize(window_, Screen::width(), Screen::height());
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_SetWindowMinimumSize(window_, 320, 240);
        SDL_ShowWindow(window_);
        set_fullscreen(options.fullscreen);
        SDL_StartTextInput();
        Clock::set_wake_check(input_waits);
        render_system().present = [this](const RenderTexture& screen) {
            gpu::copy_framebuffer(screen.framebuffer(), 0, screen.width(), screen.height(), GL_COLOR_BUFFER_BIT);
            if (shown_) keep_shown(screen.width(), screen.height());
            SDL_GL_SwapWindow(window_);
        };
    }

    void keep_shown_pictures() {
        keeps_shown_ = true;
        // What the display shows is read from it where it can be, and copied from each frame elsewhere.
        if (!shown_ && !is_on_x_server(window_))
            shown_ = std::make_shared<RenderTexture>(Screen::width(), Screen::height());
    }

    Image shown_picture() const {
        if (!keeps_shown_) return {};
        if (!shown_) {
            std::optional<Image> shown = read_from_display(window_);
            if (!shown) throw std::runtime_error("what the window shows cannot be read back from the X server");
            return *std::move(shown);
        }
        if (!shown_->create()) return {};
        Image picture = shown_->to_image();
        for (Rgba8& pixel : picture.pixels) pixel.a = 255;
        return picture;
    }

    void resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

private:
    /// Whether a key, a pointer, a finger or a wheel waits to be handled.
    static bool input_waits() {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE) > 0;
    }

    void poll() override {
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        const bool resized = width != Screen::width() || height != Screen::height();
        if (resized && width > 0 && height > 0) {
            Screen::set_size(width, height);
            Clock::stir();
        }
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: return world().request_quit();
        case SDL_APP_WILLENTERBACKGROUND: return world().set_app_paused(true);
        case SDL_APP_DIDENTERFOREGROUND: return world().set_app_paused(false);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) render_system().show_again();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handle_key(event.key);
        case SDL_TEXTINPUT: return Input::feed_text(event.text.text);
        case SDL_MOUSEWHEEL: return Input::feed_wheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::feed_motion(0, from_top(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return handle_button(event.button);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return handle_finger(event.tfinger);
        default: return;
        }
    }

    void handle_key(const SDL_KeyboardEvent& event) {
        const std::optional<Key> key = key_of(event.keysym.sym);
        const bool down = event.state == SDL_PRESSED;
        if (!key || event.repeat) return;
        if (down && key == Key::f11) set_fullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
        if (down && key == Key::f3) gizmos::visible = !gizmos::visible;
        Input::feed_key(*key, down);
    }

    static void handle_button(const SDL_MouseButtonEvent& event) {
        static constexpr PointerButton buttons[] = {PointerButton::left, PointerButton::middle, PointerButton::right};
        if (event.which == SDL_TOUCH_MOUSEID || event.button < 1 || event.button > std::size(buttons)) return;
        Input::feed_motion(0, from_top(event.x, event.y));
        Input::feed_button(0, buttons[event.button - 1], event.state == SDL_PRESSED);
    }

    /// A finger takes the lowest pointer number that is free.
    void handle_finger(const SDL_TouchFingerEvent& event) {
        auto slot = std::ranges::find(fingers_, std::optional(event.fingerId));
        if (slot == fingers_.end() && event.type == SDL_FINGERDOWN)
            slot = std::ranges::find(fingers_, std::optional<SDL_FingerID>());
        if (slot == fingers_.end()) return;
        *slot = event.type == SDL_FINGERUP ? std::nullopt : std::optional(event.fingerId);
        const int pointer = static_cast<int>(slot - fingers_.begin());
        Input::feed_motion(pointer, Vec2{event.x, 1 - event.y} * Screen::size());
        if (event.type != SDL_FINGERMOTION)
            Input::feed_button(pointer, PointerButton::left, event.type == SDL_FINGERDOWN);
    }

    static Vec2 from_top(int x, int y) { return {float(x) + 0.5f, float(Screen::height() - y) - 0.5f}; }

    void set_fullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

    void set_icon(const std::string& path) {
        std::optional<Image> icon = Image::read(content_path(path));
        if (!icon) return;
        icon->flip_rows();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                                  icon->width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    /// Read back from the window's own buffer, before it is swapped.
    void keep_shown(int width, int height) {
        if (shown_->size() != Vec2(width, height)) shown_ = std::make_shared<RenderTexture>(width, height);
        if (shown_->create()) gpu::copy_framebuffer(0, shown_->framebuffer(), width, height, GL_COLOR_BUFFER_BIT);
    }

    SDL_Window* window_ = nullptr;
    bool keeps_shown_ = false;
    std::shared_ptr<RenderTexture> shown_;  ///< A copy of each frame, where the display cannot be read.
    std::array<std::optional<SDL_FingerID>, 10> fingers_;
};

}  // namespace

void set_vertical_sync(int count) { gpu::set_swap_interval(count); }

void keep_shown_pictures() {
    if (Window* window = world().find_system<Window>()) window->keep_shown_pictures();
}

Image shown_picture() {
    const Window* window = world().find_system<Window>();
    return window ? window->shown_picture() : Image();
}

bool resize_window(int width, int height) {
    Window* window = world().find_system<Window>();
    if (window) window->resize(width, height);
    return window;
}

void open_window(const WindowOptions& options) {
    SDL_Window* window = gpu::start_on_display();
    world().system<Window>().open(window, options);
}

}  // namespace engine
