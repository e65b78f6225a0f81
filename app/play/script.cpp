/*
 * Turns a script's text into one flat list of lines, each already checked against the known
 * commands. `parse_into` splits a line into words, then either works in the included file at that
 * place or checks the line and adds it. Any fault throws with file and line number, so no partial
 * list is returned. Numbers are converted only when a command asks for them.
 */
#include "app/play/script.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/play/command.h"
#include "engine/base/files.h"
#include "engine/base/value.h"

namespace app {
namespace {

// Depth is the test for a circle of includes: the first script has depth 0, and an `include` met
// at depth 16 fails.
constexpr int deepest_include = 16;

[[noreturn]] void fail(const Line& line, std::string_view message) {
    throw engine::ContentError({&line.file, line.number}, message);
}

void split_words(std::string_view text, Line& line) {
    constexpr std::string_view blanks = " \t\r";
    // A # begins a comment only where a word would start, so `a#b` is one word. The carriage
    // return counts as a blank, for files with Windows line ends.
    for (std::size_t at; (at = text.find_first_not_of(blanks)) != text.npos && text[at] != '#';) {
        const bool quoted = text[at] == '"';
        text.remove_prefix(at + quoted);
        // An unquoted word may end with the text, so its end is capped at the size. For a quoted
        // one, `npos` remains as the sign of a missing quote.
        const std::size_t end = quoted ? text.find('"') : std::min(text.find_first_of(blanks), text.size());
        if (end == text.npos) fail(line, "a quote is not closed");
        line.arguments.push_back({std::string(text.substr(0, end)), quoted});
        text.remove_prefix(end + quoted);
    }
    // A blank line or a mere comment leaves `command` empty, by which `parse_into` skips it.
    if (line.arguments.empty()) return;
    line.command = line.text(0);
    line.arguments.erase(line.arguments.begin());
}

void check(const Line& line) {
    const Command* command = Commands::find(line.command);
    if (!command) {
        // `include` is handled by the parser and is no registered command, so it is added by hand
        // for the suggestions.
        std::vector<std::string_view> names{"include"};
        for (const Command& known : Commands::all()) names.push_back(known.name());
        fail(line, fmt::format("unknown command '{}'{}", line.command, engine::suggest(line.command, names)));
    }
    if (!command->accepts(line.size())) fail(line, fmt::format("expected: {}", command->usage));
}

void parse_into(std::vector<Line>& lines, std::string_view text, const std::string& file, int depth) {
    for (int number = 1; !text.empty(); ++number) {
        Line line{file, number};
        const std::string_view written = text.substr(0, text.find('\n'));
        // The last line may lack its line break, and then the cap keeps the cut within the text.
        text.remove_prefix(std::min(written.size() + 1, text.size()));
        split_words(written, line);

        if (line.command == "include") {
            if (line.size() != 1) fail(line, "expected: include FILE");
            if (depth == deepest_include) fail(line, "a script includes itself");
            const auto included = engine::read_text(line.input_path(0));
            if (!included) fail(line, fmt::format("cannot read {}", line.input_path(0)));
            parse_into(lines, *included, line.input_path(0), depth + 1);
        } else if (!line.command.empty()) {
            check(line);
            lines.push_back(std::move(line));
        }
    }
}

}  // namespace

float Line::real(std::size_t index) const { return engine::Value::scalar(text(index)).as_float(); }
int Line::integer(std::size_t index) const { return engine::Value::scalar(text(index)).as_int(); }

std::string Line::rest(std::size_t index) const {
    std::string joined;
    // Blanks between unquoted words shrink to one, and quotes are gone. Quoting the whole keeps
    // its spacing.
    for (std::size_t i = index; i < size(); ++i) joined += (i > index ? " " : "") + text(i);
    return joined;
}

std::string Line::input_path(std::size_t index) const {
    // From "plays/a.txt", "b.txt" becomes "plays/b.txt". Without a slash in `file`, `npos` + 1
    // wraps to 0 and the path stays as written.
    return text(index).starts_with('/') ? text(index) : file.substr(0, file.find_last_of('/') + 1) + text(index);
}

std::vector<Line> parse_script(std::string_view text, const std::string& file) {
    std::vector<Line> lines;
    parse_into(lines, text, file, 0);
    return lines;
}

}  // namespace app
