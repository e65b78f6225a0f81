/*
 * Turns one line of words into a call on the table or its board. The first word is looked up in a
 * fixed list, and the entry's function gets the words after it. Functions check their arguments
 * before they change anything, and signal a bad one by throwing Misuse. The caller turns that into
 * an error with the entry's own usage text, so the functions need no messages of their own.
 */
#include "simulator/board/board_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sim {
namespace {

using Words = std::span<const std::string>;

/// Arguments that do not fit the line.
struct Misuse {};

void require(bool fits) {
    if (!fits) throw Misuse{};
}

template <class Number>
Number number(std::string_view word) {
    // Only the whole word will do: from_chars stops quietly at the first character that does not
    // fit, so "12abc" would pass as 12 without the test of the end. It also reads "inf" and "nan"
    // as floating-point numbers, which isfinite refuses.
    Number value{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    require(error == std::errc{} && end == word.end() && std::isfinite(value));
    return value;
}

bool is_none(Words words) { return words.size() == 1 && words[0] == "none"; }

void press(Tabletop& table, Words words) {
    // In the order of Button's ids, since the place in this list is added to the first id: "left"
    // is at 2, and 2 + 2 is Button::left.
    constexpr std::string_view names[] = {"cross", "circle", "left", "right", "up", "down", "home"};
    require(words.size() == 1 || words.size() == 2);
    std::string name = words[0];
    // tolower is undefined for a negative char, hence the detour by unsigned char. Lowering comes
    // before the prefix test, so "DPAD_Left" becomes "left" too.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.starts_with("dpad_")) name.erase(0, 5);
    const auto* found = std::ranges::find(names, name);
    require(found != std::end(names));
    const auto button = static_cast<Button>(static_cast<int>(Button::cross) + (found - names));
    words.size() == 2 ? table.board().press(button, number<double>(words[1])) : table.board().press(button);
}

void toy(Tabletop& table, Words words) {
    if (is_none(words)) return table.board().set_toy(std::nullopt);
    require(words.size() == 5);
    const auto at = [&](int index) { return number<float>(words[index]); };
    // The line gives the height third, but a position has it as y in the middle: "1 2 3 0 0" puts
    // the toy at x 1, y 3, z 2.
    table.board().set_toy(ToyPose{{at(0), at(2), at(1)}, at(3), at(4)});
}

void tag(Tabletop& table, Words words) {
    require(words.size() == 1);
    table.board().set_tag(is_none(words) ? std::nullopt : std::optional(number<std::uint32_t>(words[0])));
}

void battery(Tabletop& table, Words words) {
    // A second word other than "charging" is a misuse, not a battery that is not charging.
    const bool charging = words.size() == 2 && words[1] == "charging";
    require(words.size() == 1 || charging);
    const int percent = number<int>(words[0]);
    require(percent >= 0 && percent <= 100);
    table.board().set_battery(percent, charging);
}

void tilt(Tabletop& table, Words words) {
    require(words.size() == 3);
    table.board().set_tilt({number<float>(words[0]), number<float>(words[1]), number<float>(words[2])});
}

void boards(Tabletop& table, Words words) {
    // No names at all give the same empty list as "none".
    table.set_boards(is_none(words) ? std::vector<std::string>() : std::vector(words.begin(), words.end()));
}

/// Two hexadecimal digits a byte.
void send(Tabletop& table, Words words) {
    require(!words.empty());
    engine::Bytes bytes;
    for (const std::string& word : words) {
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), byte, 16);
        // Both tests count: "B" reads well but is half a byte, and "BG" has two characters but
        // stops after the first. Nothing is sent until every word has passed.
        require(word.size() == 2 && error == std::errc{} && end == word.data() + word.size());
        bytes.push_back(byte);
    }
    table.board().send_raw(bytes);
}

void noise(Tabletop& table, Words words) {
    require(words.size() == 1);
    const double seconds = number<double>(words[0]);
    require(seconds >= 0);
    table.board().make_noise(seconds);
}

// An entry holds a plain function pointer, which cannot carry a method along, so the method is a
// template argument instead.
template <void (Board::*action)()>
void without_arguments(Tabletop& table, Words words) {
    require(words.empty());
    (table.board().*action)();
}

constexpr BoardLine lines[] = {
    {"press", "cross|circle|left|right|up|down|home [SECONDS]", press},
    {"toy", "X Z HEIGHT YAW PITCH | none", toy},
    {"tag", "PID | none", tag},
    {"battery", "PERCENT [charging]", battery},
    {"tilt", "X Y Z", tilt},
    {"boards", "NAME... | none", boards},
    {"send", "HEX... (bytes such as B3 42, sent as they are)", send},
    {"noise", "SECONDS", noise},
    {"unplug", "", without_arguments<&Board::unplug>},
    {"plug", "", without_arguments<&Board::plug>},
};

}  // namespace

std::span<const BoardLine> board_lines() { return lines; }

void run_board_line(Tabletop& table, Words words) {
    if (words.empty()) return;
    // An exact match, with case counting, unlike the button names.
    const auto* line = std::ranges::find(lines, words[0], &BoardLine::name);
    if (line == std::end(lines)) {
        std::string known;
        for (const BoardLine& other : lines) known += fmt::format(" {}", other.name);
        throw std::invalid_argument(fmt::format("the board has no line \"{}\"; it has:{}", words[0], known));
    }
    // Only Misuse becomes a usage message; other exceptions from the board or the table pass
    // through as they are.
    try {
        line->act(table, words.subspan(1));
    } catch (Misuse) {
        throw std::invalid_argument(fmt::format("usage: {} {}", line->name, line->arguments));
    }
}

}  // namespace sim
