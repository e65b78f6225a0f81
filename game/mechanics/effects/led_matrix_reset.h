#pragma once

#include "engine/scene/component.h"

namespace nubo {
class NuboHost;
}

namespace game {

/// Puts the board's LEDs back to glowing cyan under the toy.
class LEDMatrixReset : public engine::Component {
public:
    static inline engine::Ref<LEDMatrixReset> I;  ///< The newest.

    static void describe(engine::Describe<LEDMatrixReset>& type);

    /// Nothing happens without an instance, or without a board.
    static void ResetLed();

private:
    void on_create() override;

    engine::Ref<nubo::NuboHost> host_;
};

}  // namespace game
