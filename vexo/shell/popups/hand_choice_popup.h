#pragma once

#include "vexo/hub/player_settings.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// A popup with the choice of the dominant hand, which the hub is told when the popup closes.
class HandChoicePopup : public BasePopup {
public:
    engine::Ref<engine::Object> boardIcon;                ///< Mirrored for the left hand.
    engine::Ref<engine::Object> leftButton, rightButton;  ///< Each with the children "Active" and "Inactive".
    engine::Vec3 boardScale;                              ///< Of `boardIcon`, for the right hand.
    /// The hub has been told another hand, which is later than `on_settings_changed`.
    engine::Event<> on_hand_changed;

    static void describe(engine::Describe<HandChoicePopup>& type);

    /// 0 is the left, 1 the right.
    void SetHand(int handIndex);

protected:
    explicit HandChoicePopup(engine::Vec3 board_scale) : boardScale(board_scale) {}

    void on_enable() override;
    void on_disable() override;

private:
    PlayerSettings::Handed handedness_at_opening{}, modified_handedness{};
};

}  // namespace vexo
