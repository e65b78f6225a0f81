#pragma once

#include "engine/ui/text.h"

namespace nubo {

/// A log on the screen, to which any thread may write. All consoles show the same lines, and the one that started last
/// sets how many are kept.
///
///     NuboDebugConsole: {_consoleDisplay: Lines, _maxLogEntries: 52}
class DebugConsole : public engine::Component {
public:
    enum class LogType { Default, Warning, Success, Error };

    engine::Ref<engine::ui::Text> _consoleDisplay;
    int _maxLogEntries = 52;  ///< At least 1.

    static void describe(engine::Describe<DebugConsole>& type);

    /// Dropped until a console has started.
    static void AddEntry(std::string_view msg, LogType logType);
    static void Flush();

private:
    void on_start() override;
    void update() override;
};

}  // namespace nubo
