#pragma once

#include "engine/scene/component.h"

namespace game {

/// Whenever it is enabled, shows the layout for the player's hand.
class GUI_Control : public engine::Component {
public:
    engine::Ref<engine::Object> rightHandContainer, leftHandContainer;

    static void describe(engine::Describe<GUI_Control>& type);

private:
    void on_enable() override;
};

}  // namespace game
