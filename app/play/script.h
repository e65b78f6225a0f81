#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One line of a play script: a command and its arguments. Double quotes keep words together, and # begins a comment.
struct Line {
    struct Word {
        std::string text;
        bool quoted = false;
    };

    std::string file;
    int number = 0;
    std::string command;
    std::vector<Word> arguments;

    std::size_t size() const { return arguments.size(); }
    const std::string& text(std::size_t index) const { return arguments.at(index).text; }
    /// Each throws when the argument is something else.
    float real(std::size_t index) const;
    int integer(std::size_t index) const;
    /// The arguments from this one on, joined by blanks.
    std::string rest(std::size_t index = 0) const;
    /// A relative path is taken from the script's folder.
    std::string input_path(std::size_t index) const;
};

/// With every `include` worked in. Throws, naming file and line, for what is no known command with fitting arguments.
std::vector<Line> parse_script(std::string_view text, const std::string& file);

}  // namespace app
