// The script lines that save a picture.

#include <filesystem>
#include <stdexcept>

#include "app/play/command.h"
#include "app/play/player.h"
#include "app/play/screen_reader.h"
#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "game/flow/localization/localization.h"

namespace app {
namespace {

/// Seconds in which any panel has sprung open.
constexpr double settling_time = 0.9;

void save(const std::string& path) {
    if (!engine::save_screenshot(path)) throw std::runtime_error("could not save " + path);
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
