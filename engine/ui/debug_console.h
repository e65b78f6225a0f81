#pragma once

#include "engine/scene/type.h"

namespace engine::ui {

/// A testers' window, opened and closed with the backquote key, in which the described fields of one object are read
/// and edited and its methods called. It reads them anew in every frame.
///
///     object().add<ui::DebugConsole>()->options = {&engine::type_of<Options>(), &options};
class DebugConsole final : public Component {
public:
    Instance options;
    bool open = false;

    static void describe(Describe<DebugConsole>& type);

private:
    void update() override;
    void on_gui() override;
};

}  // namespace engine::ui
