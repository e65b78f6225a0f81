/*
 * Holds one list of log lines for the whole process, behind one lock. AddEntry appends to it, and
 * a console's update copies the joined text to its display.
 */
#include "sdk/debug/debug_console.h"

#include <deque>

#include "engine/scene/describe.h"

namespace nubo {
namespace {

constexpr std::string_view LogFormat = "<color={0}>{1}</color>\n";

// _strBuffer must equal the entries of _logList joined in order, so the two change together.
struct Lines {
    std::size_t capacity = 0;  ///< 0 until a console has started.
    std::deque<std::string> _logList;
    std::string _strBuffer;  ///< All of them, joined.
    bool _FailedToFindScriptWarning = false;

    void clear() {
        _logList.clear();
        _strBuffer.clear();
    }
};

std::mutex _syncLock;
Lines lines;

std::string line_of(std::string_view msg, DebugConsole::LogType type) {
    using enum DebugConsole::LogType;
    if (type == Default) return fmt::format("{}\n", msg);
    return fmt::format(LogFormat, type == Warning ? "yellow" : type == Success ? "#00FF00FF" : "red", msg);
}

}  // namespace

void DebugConsole::describe(engine::Describe<DebugConsole>& type) {
    type.field("_consoleDisplay", &DebugConsole::_consoleDisplay);
    type.field("_maxLogEntries", &DebugConsole::_maxLogEntries);
    type.on_new_world([] {
        const std::lock_guard lock(_syncLock);
        lines = {};
    });
}
ENGINE_TYPE_NAMED(DebugConsole, "NuboDebugConsole");

void DebugConsole::AddEntry(std::string_view msg, LogType logType) {
    std::unique_lock lock(_syncLock);
    if (lines.capacity == 0) {
        // The exchange returns the old flag, so only the first entry dropped since a reset warns.
        // The lock is let go before logging, so the log may call back in here.
        if (std::exchange(lines._FailedToFindScriptWarning, true)) return;
        lock.unlock();
        return engine::log_warning("Couldn't find DebugGUIConsole script within scene hierarchy.");
    }
    // Equality is enough because lines leave one at a time and on_start empties the list before it
    // changes the capacity. At capacity 2, adding c to a and b cuts two characters, a and its line
    // feed.
    if (lines._logList.size() == lines.capacity) {
        lines._strBuffer.erase(0, lines._logList.front().size());
        lines._logList.pop_front();
    }
    lines._strBuffer += lines._logList.emplace_back(line_of(msg, logType));
}

void DebugConsole::Flush() {
    const std::lock_guard lock(_syncLock);
    lines.clear();
}

void DebugConsole::on_start() {
    if (!_consoleDisplay) {
        engine::log_warning("DebugConsole UI.Text component is null, script has been disabled.");
        return set_enabled(false);
    }
    const std::lock_guard lock(_syncLock);
    lines.clear();
    // Raised to 1, as 0 stands for no console and a negative number would turn into a huge size.
    lines.capacity = std::max(_maxLogEntries, 1);
}

void DebugConsole::update() {
    const std::lock_guard lock(_syncLock);
    if (_consoleDisplay->text() != lines._strBuffer) _consoleDisplay->set_text(lines._strBuffer);
}

}  // namespace nubo
