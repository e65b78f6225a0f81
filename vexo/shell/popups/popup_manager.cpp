/*
 * Keeps one popup active and drives the panel around it. Opening goes through the static
 * `OpenPopup` to `open` on the first manager created, which closes the active popup, remembers it
 * as the last one and activates the next. Closing takes two stages: `CloseTab` starts an
 * animation, and `DeactivatePopup`, at the animation's end, hides the popup and clears
 * `activePopup`. The active and the last popup are static, so all managers share them.
 */
#include "vexo/shell/popups/popup_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "sdk/host/nubo_controller.h"
#include "sdk/host/nubo_host.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/front_end.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/shell/first_run/syncing_popup.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {
namespace {

bool has_gallery() { return !Gallery::instance().GalleryIsEmpty(LoggedUser::instance()->logged_user_guid()); }

}  // namespace

void PopupManager::on_create() {
    if (!instance) {
        instance = *this;
        engine::make_persistent(object());
    }
    // A later manager does not replace `instance`, but still looks up its own references.
    animator = object().get_in_parents<engine::Animator>();
    host = nubo::NuboHost::Instance();
    controller = host->GetController(0);
    galleryBtnComp = galleryButton->object().get_in_parents<engine::ui::Button>();
}

void PopupManager::on_start() {
    // A popup may have been opened before this runs, and then the trapper must stay on.
    if (!activePopup) trapper->set_active(false);
    if (instance != this) return;
    const engine::Ref<PopupManager> self = *this;
    FrontEnd::instance()->popup_manager = {
        .has_active_popup = [] { return static_cast<bool>(activePopup); },
        .AskTrackingPermission =
            [self](engine::Slot<bool> confirmed) { return self->AskTrackingPermission(confirmed); },
    };
}

void PopupManager::update() {
    // The version check runs only once, so closing its popup would leave the app without a scan.
    if (engine::Input::hot_key(engine::Key::i) && active_type() != Popup::Type::CHECKING_VERSION) {
        OpenPopup(Popup::Type::CONNECTION_ERROR);
    }
    // The exchange clears the flag as it reads it, so one request deactivates one popup.
    if (std::exchange(request_deactivate_popup, false)) DeactivatePopup();
}

BasePopup& PopupManager::popup(Popup::Type type) const {
    return *popups.at(static_cast<std::size_t>(type)).go->get<BasePopup>();
}

Popup::Type PopupManager::active_type() const {
    const auto holds_active = [](const Popup& slot) { return activePopup && slot.go == &activePopup->object(); };
    // A slot's index is its type: the settings popup is found at 8 and gives `SETTINGS`. Without a
    // match the search stops at the end, and that distance is `COUNT`.
    return static_cast<Popup::Type>(std::ranges::find_if(popups, holds_active) - popups.begin());
}

void PopupManager::OpenPopup(Popup::Type type, PopupData data) { instance->open(type, std::move(data)); }

void PopupManager::open(Popup::Type type, PopupData data) {
    // The block lasts until `DeactivatePopup` clears the active popup.
    if (active_type() == Popup::Type::PERMISSION_DENIED) return;
    trapper->set_active(true);
    BasePopup& next = popup(type);
    // Asking for the popup that is already active ends here, and `data` is dropped.
    if (activePopup == &next) return;

    // The buttons and the tab bar are reset before the next popup sets itself up, because its
    // `on_enable` may show the back button or the bar. Resetting them later would undo that.
    EnableGUIElements();
    // Must be set before `next.OpenPopup`: `AvatarSelectionPopup` reads it in `on_enable` to learn
    // where the user came from.
    lastActivePopup = activePopup;
    ClosePopup();
    // Assigned before the call, since the popup may open another one from its `on_enable`. That
    // nested call must find this popup active to close it, and a later assignment would overwrite
    // the nested one.
    activePopup = next;
    next.OpenPopup(std::move(data));

    animator->play(HubFields::isInGame ? openAnimFromGame : openAnim);
    if (HubFields::isInGame) {
        // Overrules a popup that has shown the tab bar during its set-up.
        EnableTab(false);
    } else {
        galleryBtnComp->interactable = has_gallery();
    }
}

void PopupManager::ClosePopup() {
    if (activePopup) activePopup->ClosePopup();
}

void PopupManager::CloseTab() {
    if (!activePopup) return;
    // In a game, closing ends here: the gallery button is not refreshed and `on_settings_changed`
    // is not raised.
    if (HubFields::isInGame) return animator->play(closeAnimFromGame);
    animator->play(closeAnim);
    FrontEnd::instance()->galleryBtn->interactable = has_gallery();
    // The type can still be asked for, because `activePopup` is kept until `DeactivatePopup`.
    if (active_type() == Popup::Type::SETTINGS) on_settings_changed();
}

void PopupManager::DeactivatePopup() {
    // Makes a second call harmless, for example a direct call followed by a pending request.
    if (!activePopup) return;
    // This still triggers the popup's `on_disable`, where `HandChoicePopup` hands over its choice.
    activePopup->object().set_active(false);
    activePopup = nullptr;
    trapper->set_active(false);
}

void PopupManager::open_tab(const char* analytics_name, Popup::Type type, const engine::Ref<engine::ui::Image>& lit) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::HOME, analytics_name);
    OpenPopup(type);
    for (const auto& image : {profileButton, settingsButton, galleryButton}) {
        image->color = image == lit ? engine::Color::white : engine::Color::gray;
    }
    // Has to follow `OpenPopup`, which hides the close button when nobody is logged in or there is
    // a connection error.
    closeButton->set_active(true);
}

void PopupManager::OpenProfileTab() {
    open_tab("home_profile", LoggedUser::UserLoggedIn() ? Popup::Type::PROFILE_EDIT : Popup::Type::PROFILE_SELECT,
             profileButton);
    // Comes after `open_tab`, because opening hides the tab bar.
    if (!HubFields::isInGame) EnableTab(true);
}

void PopupManager::OpenSettingsTab() { open_tab("home_settings", Popup::Type::SETTINGS, settingsButton); }

void PopupManager::OpenGalleryTab() {
    open_tab("home_gallery", Popup::Type::GALLERY, galleryButton);
    if (!HubFields::isInGame) EnableTab(true);
}

void PopupManager::open_tutorial(Popup::Type type) {
    OpenPopup(type);
    closeButton->set_active(true);
    EnableTab(false);
}

void PopupManager::OpenConfirmPopup(Action yesAction, Action noAction) {
    for (const auto& [name, action] : {std::pair{"YesButton", yesAction}, {"NoButton", noAction}}) {
        const engine::Ref<engine::Object> found = confirmPopup->find_descendant(name);
        if (const auto button = found ? found->get<engine::ui::Button>() : nullptr) {
            // The action is captured by copy, as the click comes long after this call. A new
            // question replaces the actions of the one before.
            set_click_action(*button, *this, [this, action] { CloseConfirmPopup(action); });
        }
    }
    confirmPopup->set_active(true);
}

void PopupManager::CloseConfirmPopup(Action action) {
    // Runs while the confirm popup still shows; an empty action just closes it.
    if (action) action();
    confirmPopup->set_active(false);
}

engine::Routine PopupManager::AskTrackingPermission(engine::Slot<bool> successPopup) {
    // The slot is written only once the wait is over, and only with true. The cast throws if the
    // syncing slot holds another kind of popup.
    co_await dynamic_cast<SyncingPopup&>(popup(Popup::Type::SYNCING)).WaitConfirm();
    *successPopup = true;
}

void PopupManager::SetBackCallback(Action action) {
    // The callback belongs to the popup now open: the next `open` hides the back button through
    // `EnableGUIElements`. Call this from the popup's `on_enable` or later.
    set_click_action(*backButton->get<engine::ui::Button>(), *this, std::move(action));
    backButton->set_active(true);
    HideCloseButton();
}

void PopupManager::set_back_popup(Popup::Type type) {
    SetBackCallback([type] { OpenPopup(type); });
}

void PopupManager::EnableGUIElements() {
    // `open_tab` and `open_tutorial` show the close button again afterwards, whatever is decided
    // here.
    closeButton->set_active(LoggedUser::UserLoggedIn() && !HubFields::connectionError);
    backButton->set_active(false);
    EnableTab(false);
}

bool PopupManager::IsConnected() const { return controller && controller->IsConnected(); }

void PopupManager::offer_back_to_boards() {
    // If one condition fails, the buttons stay as `EnableGUIElements` left them.
    if (!LoggedUser::UserLoggedIn() && IsConnected() && host->Mode() == nubo::NuboHost::ConnectionMode::BLE) {
        set_back_popup(Popup::Type::SCAN_SUCCESS);
    }
}

void PopupManager::describe(engine::Describe<PopupManager>& type) {
    type.field("popups", &PopupManager::popups);
    type.field("tab", &PopupManager::tab);
    type.field("profileButton", &PopupManager::profileButton);
    type.field("settingsButton", &PopupManager::settingsButton);
    type.field("galleryButton", &PopupManager::galleryButton);
    type.field("closeButton", &PopupManager::closeButton);
    type.field("backButton", &PopupManager::backButton);
    type.field("confirmPopup", &PopupManager::confirmPopup);
    type.field("trapper", &PopupManager::trapper);
    type.field("on_settings_changed", &PopupManager::on_settings_changed);
    type.field("request_deactivate_popup", &PopupManager::request_deactivate_popup);
    type.property("ActivePopup", &PopupManager::ActivePopup);
    type.property("LastActivePopup", &PopupManager::LastActivePopup);
    type.property("IsConnected", &PopupManager::IsConnected);
    type.property("is_open", [] { return static_cast<bool>(activePopup); });
    type.property("active_type", &PopupManager::active_type);
    // Callers by name can pass no data, so the popup reuses what it was last given.
    type.method("OpenPopup", [](Popup::Type slot) { OpenPopup(slot); });
    type.method("ClosePopup", &PopupManager::ClosePopup);
    type.method("CloseTab", &PopupManager::CloseTab);
    type.method("DeactivatePopup", &PopupManager::DeactivatePopup);
    type.method("OpenProfileTab", &PopupManager::OpenProfileTab);
    type.method("OpenSettingsTab", &PopupManager::OpenSettingsTab);
    type.method("OpenGalleryTab", &PopupManager::OpenGalleryTab);
    type.method("OpenARTutorial", &PopupManager::OpenARTutorial);
    type.method("OpenCardboardTutorial", &PopupManager::OpenCardboardTutorial);
    type.method("CloseConfirmPopup", [](PopupManager& manager) { manager.CloseConfirmPopup({}); });
}
ENGINE_TYPE(PopupManager);

}  // namespace vexo
