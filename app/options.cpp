/*
 * Fills an Options from argv and answers at once what needs no running app. Each option is bound
 * to a field, so a field whose option is absent keeps the value it came with. Checks on single
 * values run inside the parse; `--scene list` and the missing script are dealt with after it. The
 * caller must set `program` beforehand, since it decides which options exist at all.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/level_trial.h"
#include "engine/base/about.h"
#include "engine/base/command_line.h"
#include "engine/base/yaml.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

// The trailing %c finds leftovers: "1280x720" converts two fields and passes, "1280x720p" converts
// three and is refused. Five characters for each number keep it from overflowing an int. The
// fields are written before the range is checked, so they mean nothing once this has thrown.
void read_size(const std::string& text, Options& options) {
    char extra = 0;
    const bool parsed = std::sscanf(text.c_str(), "%5dx%5d%c", &options.width, &options.height, &extra) == 2;
    if (!parsed || std::min(options.width, options.height) < 64 || std::max(options.width, options.height) > 8192) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 64 to 8192");
    }
}

/// The app's own scenes need the managers that the first of them makes, so none of them opens alone.
bool is_part_of_the_app(const std::string& scene) {
    return std::ranges::any_of(engine::content_yaml("project.yaml")["scenes"].items(),
                               [&](const engine::Value& name) { return name.as_text() == scene; });
}

/// Why `--scene` cannot open this one, or nothing.
std::string refuse_scene(const std::string& name) {
    // Accepted as if it were a scene, because parse_options prints the names once the whole line
    // has been parsed.
    if (name == "list") return "";
    // Asked before the search through scene_names(), so that an app scene gets this answer even
    // when it is among those names.
    if (is_part_of_the_app(name)) return name + " is part of the game, and does not open alone";
    const std::vector<std::string> names = engine::scene_names();
    if (std::ranges::find(names, name) != names.end()) return "";
    // These views point into `names`, which must stay alive and unchanged until the suggestion has
    // been made.
    std::vector<std::string_view> openable;
    for (const std::string& known : names) {
        if (!is_part_of_the_app(known)) openable.push_back(known);
    }
    return fmt::format("unknown scene '{}'{}", name, engine::suggest(name, openable));
}

// `line` keeps references to the fields of `options` and writes them during the parse, so
// `options` must outlive it.
void add_app_options(CLI::App& line, Options& options) {
    const auto choose_board = [&](const std::string& name) {
        // Any other name would end up as the simulated board; the IsMember check below stops it
        // before it gets here.
        options.board = name == "ble" ? BoardKind::ble : name == "usb" ? BoardKind::usb : BoardKind::sim;
    };
    line.add_option_function<std::string>("--board", choose_board, "The simulated board (default), or a real one")
        ->check(CLI::IsMember({"sim", "ble", "usb"}));
    line.add_option("--devices", options.devices, "Where the serial ports are")->type_name("DIR");
    line.add_option("--server", options.server, "The backend; without it the app stays offline")
        ->type_name("URL|local");
    line.add_option("--camera", options.camera, "What shows the colouring sheets")->type_name("sim|DEVICE|FILE");
    line.add_option("--data", options.data, "Where profiles and saves are kept")->type_name("DIR");
    line.add_option("--config", options.config, "Hosts and credentials")->type_name("FILE");
    // The option is kept because `--hard` needs it and `--scene` excludes it. A check passes by
    // returning an empty text, and any other text is the error shown.
    auto* level = line.add_option("--level", options.level, "Try one level: entrance/3, arcade/env1/2 or tutorial");
    level->type_name("LEVEL")->check([](const std::string& name) {
        return LevelChoice::parse(name)
                   ? ""
                   : "give entrance, core or tree with /1 to /10, arcade/env1/1 to arcade/env3/3, or tutorial";
    });
    line.add_flag("--hard", options.hard, "Play that level in Hard")->needs(level);
    line.add_option("--scene", options.scene, "Open a sample or a developer view; 'list' names them")
        ->type_name("NAME")
        ->excludes(level)
        ->check([](const std::string& name) { return refuse_scene(name); });
    line.add_option_function<std::string>(
            "--size", [&](const std::string& text) { read_size(text, options); }, "Of the window; 1280x720 by default")
        ->type_name("WxH");
    line.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    line.set_version_flag("--version", fmt::format("Nubo {}", engine::app_version()));
}

void add_script_options(CLI::App& line, Options& options) {
    line.add_option("--seed", options.seed, "Of the random numbers")->type_name("N");
    line.add_flag("--real-time", options.real_time, "Run on the real clock");
    line.add_flag("--window", options.window, "Draw and show every frame in a window on the display");
    line.add_option("--language", options.language, "Of the device; English by default")
        ->check(CLI::IsMember({"en", "fr", "de", "es", "it"}));
    line.add_option("--failure-screenshot", options.failure_screenshot,
                    "Where the screen goes when a line fails; by default in the data folder, or else the temporary one")
        ->type_name("FILE");
    // Positional, as it has no dashes. It is not marked as required, so `--scene list` works
    // without a script; parse_options asks for it later.
    line.add_option("script", options.script, "The script to play, or - for standard input");
}

}  // namespace

// A returned number means that the program should end with it; nullopt means that `options` is
// ready for use.
std::optional<int> parse_options(int argc, const char* const* argv, Options& options) {
    CLI::App line(options.scripted() ? "Plays Nubo from a script, without a window unless asked."
                                     : "Nubo: a jungle game for a toy catapult.");
    add_app_options(line, options);
    if (options.scripted()) add_script_options(line, options);

    if (const auto answered = engine::parse_command_line(line, argc, argv)) return answered;
    // Comes after the parse, so a mistake elsewhere on the line is reported in place of the list.
    if (options.scene == "list") {
        for (const std::string& name : engine::scene_names()) {
            if (!is_part_of_the_app(name)) fmt::print("{}\n", name);
        }
        return 0;
    }
    if (options.scripted() && options.script.empty()) return engine::refuse_command_line("A script is required");
    return std::nullopt;
}

}  // namespace app
