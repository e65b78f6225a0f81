#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"

namespace vexo {

/// A small popup inside a game screen, which shows after a delay and goes again by itself. Its content is its object's
/// first child; with an animator, the states must activate and deactivate that. It waits in game time.
class GenericGamePopup : public engine::Component {
public:
    float delayTime = 5;    ///< Seconds from `Open` until it shows.
    float displayTime = 5;  ///< Seconds from then until it closes.
    bool clickToClose = false;
    float canCloseTimer = 0.5f;                 ///< Seconds before the click area works.
    engine::Ref<engine::ui::Button> clickArea;  ///< Its click is bound to `CloseOnClick`.
    engine::Ref<engine::Animator> anim;         ///< Optional; by default that of its own object.
    std::string openAnim = "Open", closeAnim = "Close";

    static void describe(engine::Describe<GenericGamePopup>& type);

    virtual void Open();
    /// Also calls off a showing that is still to come.
    virtual void Close();
    virtual void CloseOnClick();
    bool IsOpen() const { return object().child(0).active(); }

protected:
    void on_create() override;
    void on_start() override;

private:
    engine::Routine OpenCO();
    void show(bool shown);
};

}  // namespace vexo
