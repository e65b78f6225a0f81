#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class Program { nubo, nubo_play };
enum class BoardKind { sim, ble, usb };

/// The command line of `nubo` and `nubo-play`. An empty text means that the option was not given.
struct Options {
    Program program = Program::nubo;

    BoardKind board = BoardKind::sim;
    std::string devices;  ///< The folder of the serial ports.
    std::string server;   ///< A URL, or "local".
    std::string camera;   ///< "sim", a device or a file.
    std::string data;
    std::string config;
    std::string level;
    bool hard = false;
    std::string scene;
    int width = 1280, height = 720;
    bool fullscreen = false;

    // nubo-play only
    std::string script;  ///< "-" for standard input.
    std::uint64_t seed = 1;
    bool real_time = false;
    std::string language = "en";     ///< Of the device, whatever this machine speaks.
    std::string failure_screenshot;  ///< Where the screen goes when a line fails; by default in the data folder.
    bool window = false;             ///< Every frame drawn and shown in a window on the display, as the app shows it.

    /// Played by a script: no window unless asked for, no speakers, and no outside program is opened.
    bool scripted() const { return program == Program::nubo_play; }
};

/// When the command line is wrong, or only asks for help, the version or the scenes, answers it and gives the exit
/// code.
std::optional<int> parse_options(int argc, const char* const* argv, Options& options);

}  // namespace app
