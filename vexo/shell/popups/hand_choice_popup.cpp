/*
 * Keeps the choice of a hand local until the popup is disabled. `on_enable` reads the stored hand
 * and shows it through `SetHand`, which takes later choices too; `on_disable` passes on the net
 * change.
 */
#include "vexo/shell/popups/hand_choice_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

void HandChoicePopup::on_enable() {
    BasePopup::on_enable();
    handedness_at_opening = PlayerSettings::instance()->get_handed();
    SetHand(static_cast<int>(handedness_at_opening));
}

void HandChoicePopup::SetHand(int handIndex) {
    const bool left = handIndex == static_cast<int>(PlayerSettings::Handed::LEFT);
    modified_handedness = left ? PlayerSettings::Handed::LEFT : PlayerSettings::Handed::RIGHT;
    EnableButton(*leftButton, left);
    EnableButton(*rightButton, !left);
    // Built from `boardScale`, not from the present scale, so choosing left twice does not flip
    // the icon back.
    boardIcon->set_local_scale({left ? -boardScale.x : boardScale.x, boardScale.y, boardScale.z});
    AnalyticsNubo::OptionsAction(AN_OPTION::DOMINANTHAND, left ? AN_OPTION_ACTION::LEFT : AN_OPTION_ACTION::RIGHT);
}

void HandChoicePopup::on_disable() {
    BasePopup::on_disable();
    // Going from left to right and back to left is no change, so nothing is reported. Without a
    // `PlayerSettings` instance the choice is dropped.
    if (modified_handedness == handedness_at_opening || !PlayerSettings::instance()) return;
    PlayerSettings::instance()->set_handed(modified_handedness);
    on_hand_changed();
}

void HandChoicePopup::describe(engine::Describe<HandChoicePopup>& type) {
    type.extends<BasePopup>();
    type.field("boardIcon", &HandChoicePopup::boardIcon);
    type.field("leftButton", &HandChoicePopup::leftButton);
    type.field("rightButton", &HandChoicePopup::rightButton);
    type.field("boardScale", &HandChoicePopup::boardScale);
    type.field("on_hand_changed", &HandChoicePopup::on_hand_changed);
    type.method("SetHand", &HandChoicePopup::SetHand);
}

}  // namespace vexo
