#include "engine/device/display.h"

#include <SDL.h>

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

namespace {

struct Display final : System {
    std::vector<ScreenOrientation> allowed;
    bool keep_awake = false;
};

Display& display() { return world().system<Display>(); }

/// The renderer starts SDL's video alone, which SDL_WasInit does not count.
bool has_display() { return SDL_GetCurrentVideoDriver() != nullptr; }

}  // namespace

std::string_view to_string(ScreenOrientation orientation) {
    constexpr std::string_view names[] = {"LandscapeLeft", "LandscapeRight", "Portrait", "PortraitUpsideDown"};
    return names[static_cast<int>(orientation)];
}

ScreenOrientation device_orientation() {
    switch (has_display() ? SDL_GetDisplayOrientation(0) : SDL_ORIENTATION_UNKNOWN) {
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::landscape_right;
    case SDL_ORIENTATION_PORTRAIT: return ScreenOrientation::portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::portrait_upside_down;
    default: return ScreenOrientation::landscape_left;
    }
}

ScreenOrientation screen_orientation() {
    const ScreenOrientation held = device_orientation();
    const auto& allowed = allowed_orientations();
    return allowed.empty() || std::ranges::count(allowed, held) > 0 ? held : allowed.front();
}

void allow_orientations(std::vector<ScreenOrientation> sides) {
    std::string hint;
    for (const ScreenOrientation side : sides) hint.append(to_string(side)).append(" ");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint.c_str());
    display().allowed = std::move(sides);
}

const std::vector<ScreenOrientation>& allowed_orientations() { return display().allowed; }

void set_keep_awake(bool keep_awake) {
    display().keep_awake = keep_awake;
    if (has_display()) keep_awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool keeps_awake() { return display().keep_awake; }

}  // namespace engine
