#pragma once

#include "engine/scene/component.h"

namespace sim {

/// Makes a model of the board show what the simulated one does. With a real board it does nothing.
///
///     BoardView: {lamps: Lamps, follows_tilt: true}
class BoardView : public engine::Component {
public:
    engine::Ref<engine::Object> lamps;  ///< Its 16 children have a renderer each, and stand for LEDs 0 to 15.
    bool follows_tilt = false;

    static void describe(engine::Describe<BoardView>& type);

private:
    void update() override;
};

}  // namespace sim
