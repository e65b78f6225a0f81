// nubo-text-key: gives keys to new English texts, in a resource file that the game reads from content/texts.

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "engine/base/command_line.h"
#include "game/flow/localization/localization_string_tool.h"

int main(int argc, char** argv) {
    std::string file, text, prefix;
    char initial = 0;

    CLI::App line("Keeps the keys of English drafts.", "nubo-text-key");
    line.add_option("file", file, "The resource file, such as content/texts/drafts.xml")->required();
    // Exactly one subcommand has to be given, so further down, if it is not "add", it can only be
    // "clear".
    line.require_subcommand(1);
    CLI::App* add = line.add_subcommand("add", "Print a text's key, giving it one if it has none");
    add->add_option("text", text)->required();
    add->add_option("--prefix", prefix, "What a new key begins with");
    line.add_subcommand("clear", "Drop every key that begins with a character")
        ->add_option("character", initial)
        ->required();
    if (const auto answered = engine::parse_command_line(line, argc, argv)) return *answered;

    try {
        // Made inside the try, so that an exception over the file also ends in a message and exit
        // code 1.
        game::LocalizationStringTool tool(file);
        if (add->parsed()) {
            // An empty prefix counts as none, which is what the second argument tells CheckKey().
            fmt::print("{}\n", tool.CheckKey(text, !prefix.empty(), prefix));
        } else {
            tool.ClearAllKey(initial);
        }
    } catch (const std::exception& failure) {
        // Goes to stderr, so that a script reading the key from standard output doesn't take a
        // message for one.
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
