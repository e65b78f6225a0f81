// The script lines that save a picture.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/play/command.h"
#include "app/play/player.h"
#include "app/play/screen_reader.h"
#include "engine/base/files.h"
#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "game/flow/localization/localization.h"

namespace app {
namespace {

/// Seconds in which any panel has sprung open.
constexpr double settling_time = 0.9;

/// Set, each picture is also drawn whole, with nothing kept, and how far the two differ is printed; where they do, a
/// picture of the difference is saved beside it.
constexpr const char* compare_variable = "NUBO_COMPARE_WHOLE";

void write(const std::string& path, const engine::Image& picture) {
    const engine::Bytes png = picture.to_png();
    if (png.empty() || !engine::write_file(path, png)) throw std::runtime_error("could not save " + path);
}

/// What the window showed last, held frames and all; without a window, the screen drawn now.
engine::Image on_screen() {
    engine::Image shown = engine::shown_picture();
    return shown.pixels.empty() ? engine::capture_screen() : shown;
}

/// A pixel of which a channel differs by more than this, out of 255, can be seen to be stale.
constexpr int visible_step = 16;

struct Comparison {
    engine::ImageDifference apart;
    int visible = 0;  ///< Pixels that differ by more than `visible_step`.
};

/// How far the picture is from one of this same moment drawn whole; prints it, and saves where they differ beside
/// `path`.
Comparison compare_with_whole(const engine::Image& picture, const std::string& path) {
    const engine::Image whole = engine::capture_whole_screen();
    Comparison found{engine::difference(picture, whole)};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const engine::Rgba8 one = picture.pixels[i], other = whole.pixels[i];
        found.visible +=
            std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)}) > visible_step;
    }
    fmt::print("against whole: {} mean {:.6f} largest {}, {} pixels by more than {}\n", path, found.apart.mean,
               found.apart.largest, found.visible, visible_step);
    if (found.apart.largest > 0)
        write(std::filesystem::path(path).replace_extension().string() + "-difference.png", found.apart.picture);
    return found;
}

void save(const std::string& path) {
    const engine::Image drawn = on_screen();
    write(path, drawn);
    if (std::getenv(compare_variable)) compare_with_whole(drawn, path);
}

void screenshot(Player&, const Line& line) { save(line.text(0)); }

/// Fails when more pixels than allowed, none by default, can be seen to differ from a drawing made whole.
void compare(Player&, const Line& line) {
    const int allowed = line.size() > 1 ? line.integer(1) : 0;
    const Comparison found = compare_with_whole(on_screen(), line.text(0));
    if (found.visible > allowed)
        throw std::runtime_error(
            fmt::format("{} pixels differ visibly from the frame drawn whole, where {} may", found.visible, allowed));
}

/// It shows a key, the mark of a failed translation, or a "#" that nothing has filled.
bool is_unfinished(std::string_view text) {
    return text.find_first_of("*#$") != text.npos || text.find("_._") != text.npos;
}

void look(Player& player, const Line& line) {
    player.wait(line.size() > 1 ? line.real(1) : settling_time);

    const engine::Vec2 size = engine::Screen::size();
    const std::string folder = fmt::format("tour/{}x{}-{}", size.x, size.y, game::Localization::getLanguage());
    std::filesystem::create_directories(folder);
    save(fmt::format("{}/{}.png", folder, line.text(0)));

    for (const ReadText& read : readable_texts()) {
        if (read.overflows) throw std::runtime_error(fmt::format("\"{}\" overflows", read.text));
        if (is_unfinished(read.text)) throw std::runtime_error(fmt::format("\"{}\" is not translated", read.text));
    }
}

const Commands commands{
    {"screenshot FILE", screenshot}, {"compare NAME [PIXELS]", compare}, {"look NAME [SECONDS]", look}};

}  // namespace
}  // namespace app
