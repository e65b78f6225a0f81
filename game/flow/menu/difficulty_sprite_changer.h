#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

/// Shows some objects only in Easy and others only in Hard, and follows the menu's switch.
class DifficultySpriteChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> normalGraphics, hardGrapics;

    static void describe(engine::Describe<DifficultySpriteChanger>& type);

    virtual void RefreshButtonGraphic();

private:
    void on_enable() override;
    void on_disable() override { difficulty_changed_.reset(); }

    engine::Subscription difficulty_changed_;
};

}  // namespace game
