#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Animator;
namespace ui {
class Button;
}
}  // namespace engine

namespace vexo {

class Gallery;
class LoggedUser;

/// What the hub shows over the shell: the tab bar with its gallery button, which is open while the logged-in child has
/// pictures in the gallery, and the hooks that the popup manager binds. front_end.cpp does the work.
class FrontEnd {
public:
    engine::Ref<engine::Object> tab;
    engine::Ref<engine::ui::Button> galleryBtn;
    engine::Ref<engine::Animator> animator;  ///< Plays the tab's two states.
    std::string hide_popup_animation_state_name, show_popup_animation_state_name;

    struct PopupHooks {
        std::function<bool()> has_active_popup;
        /// Awaited before the parent's address goes to the consent service. Unbound, there is nobody to ask.
        std::function<engine::Routine(engine::Slot<bool> confirmed)> AskTrackingPermission;
    } popup_manager;

    FrontEnd(const LoggedUser& user, const Gallery& gallery) : user_(user), gallery_(gallery) {}
    /// The newest hub's; empty when there is none.
    static engine::Ref<FrontEnd> instance();

    void hide_tab();
    void show_tab();
    /// A popup is open.
    bool isOpen() const { return popup_manager.has_active_popup && popup_manager.has_active_popup(); }
    bool tab_is_on() const { return tab_is_on_; }
    /// As the hub finds the tab when it is created.
    void take_tab_as_it_is();

private:
    void set_tab(bool shown, const std::string& state);

    const LoggedUser& user_;
    const Gallery& gallery_;
    bool tab_is_on_ = false;
};

}  // namespace vexo
