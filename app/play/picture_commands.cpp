// The script lines that save a picture.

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

void save(const std::string& path) {
    if (!std::getenv(compare_variable)) {
        if (!engine::save_screenshot(path)) throw std::runtime_error("could not save " + path);
        return;
    }
    const engine::Image drawn = engine::capture_screen();
    write(path, drawn);
    const engine::ImageDifference apart = engine::difference(drawn, engine::capture_whole_screen());
    fmt::print("against whole: {} mean {:.6f} largest {}\n", path, apart.mean, apart.largest);
    if (apart.largest > 0)
        write(std::filesystem::path(path).replace_extension().string() + "-difference.png", apart.picture);
}

void screenshot(Player&, const Line& line) { save(line.text(0)); }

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

const Commands commands{{"screenshot FILE", screenshot}, {"look NAME [SECONDS]", look}};

}  // namespace
}  // namespace app
