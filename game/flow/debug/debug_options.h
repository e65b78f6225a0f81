#pragma once

// Holds DebugOptionsConsole.

#include <string>

#include "engine/base/value.h"
#include "engine/scene/component.h"

namespace game {

/// What the testers' console lists. Changes act on the progress in memory, and are kept only by the next save.
/// The properties that it can edit are listed in `describe`.
class DebugOptions {
public:
    /// With the property's name and its new value, before it is written.
    engine::Event<std::string_view, const engine::Value&> PropertyChanged;

    static DebugOptions& Current();
    static void describe(engine::Describe<DebugOptions>& type);

    /// "Dev" or "Prod".
    std::string CurrentServer() const;
    bool IsOffline() const;

    void UnlockAllLevels();
    void UnlockAllARObject();
    void ResetAll();
    void ResetArcadeCompleted();
    void Save();

private:
    template <class T>
    void change(std::string_view name, T& stored, T value);
};

/// Lets the backquote key open the console. Only a developer's configuration adds it.
class DebugOptionsConsole : public engine::Component {
    void on_create() override;
};

}  // namespace game
