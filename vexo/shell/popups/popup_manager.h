#pragma once

#include <array>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "vexo/shell/popups/base_popup.h"

namespace nubo {
class NuboController;
class NuboHost;
}  // namespace nubo

namespace vexo {

using PopupsArray = std::array<Popup, static_cast<std::size_t>(Popup::Type::COUNT)>;

/// Shows the front end's popups, one at a time, in a panel with a tab bar and close and back buttons.
///
/// Its animator's close states must end by calling `DeactivatePopup` or by setting `request_deactivate_popup`.
class PopupManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view openAnim = "NuboOpen", closeAnim = "NuboClose";
    static constexpr std::string_view openAnimFromGame = "NuboOpenGame", closeAnimFromGame = "NuboCloseGame";

    /// The first one created. It survives scene loads.
    static inline engine::Ref<PopupManager> instance;

    PopupsArray popups;
    engine::Ref<engine::Object> tab;
    engine::Ref<engine::ui::Image> profileButton, settingsButton, galleryButton;  ///< White for the open tab.
    engine::Ref<engine::Object> closeButton, backButton;
    engine::Ref<engine::Object> confirmPopup;  ///< With the descendants "YesButton" and "NoButton".
    engine::Ref<engine::Object> trapper;       ///< Keeps touches from what lies behind a popup.
    engine::Event<> on_settings_changed;       ///< The settings were closed through `CloseTab`.
    bool request_deactivate_popup = false;

    static void describe(engine::Describe<PopupManager>& type);

    /// Without data, the popup keeps what it had. Nothing replaces the permission-denied popup.
    static void OpenPopup(Popup::Type type, PopupData data = {});
    /// Hides the active popup, which stays the active one.
    static void ClosePopup();
    static engine::Ref<BasePopup> ActivePopup() { return activePopup; }
    static engine::Ref<BasePopup> LastActivePopup() { return lastActivePopup; }

    /// Throws when the slot is empty.
    BasePopup& popup(Popup::Type type) const;

    /// Starts the close animation.
    void CloseTab();
    /// Ends a close, without the popup's `onClose`.
    void DeactivatePopup();

    void OpenProfileTab();
    void OpenSettingsTab();
    void OpenGalleryTab();
    void OpenARTutorial() { open_tutorial(Popup::Type::AR_TUTORIAL); }
    void OpenCardboardTutorial() { open_tutorial(Popup::Type::CARDBOARD); }

    /// Asks above the active popup. Either action may be empty.
    void OpenConfirmPopup(Action yesAction, Action noAction);
    void CloseConfirmPopup(Action action);
    /// Waits until an adult has confirmed in the syncing popup, also if that is not the one showing at present.
    engine::Routine AskTrackingPermission(engine::Slot<bool> successPopup);

    /// The back button, which replaces the close button, does this and nothing else.
    void SetBackCallback(Action action);
    void set_back_popup(Popup::Type type);
    void HideCloseButton() { closeButton->set_active(false); }
    void EnableTab(bool enable) { tab->set_active(enable); }
    void EnableGUIElements();

    bool IsConnected() const;
    /// Back leads to the list of boards while nobody is logged in and a wireless board is connected.
    void offer_back_to_boards();

private:
    void on_create() override;
    void on_start() override;
    void update() override;

    void open(Popup::Type type, PopupData data);
    void open_tab(const char* analytics_name, Popup::Type type, const engine::Ref<engine::ui::Image>& lit);
    void open_tutorial(Popup::Type type);
    /// The slot of the active popup; `COUNT` without one.
    Popup::Type active_type() const;

    static inline engine::Ref<BasePopup> activePopup, lastActivePopup;
    engine::Ref<engine::Animator> animator;
    engine::Ref<nubo::NuboHost> host;
    engine::Ref<nubo::NuboController> controller;
    engine::Ref<engine::ui::Button> galleryBtnComp;
};

}  // namespace vexo
