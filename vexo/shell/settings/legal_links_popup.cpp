/*
 * Runs the page for parents: its links, the analytics switch and the resending of the consent
 * e-mail. A request goes from `TrackingPermission` to the consent service and comes back in
 * `EmailResendCallback`, while `update` turns the spinner. `emailRequest` outlives a closing of
 * the page, so after a successful resend the next opening shows the confirmation in place of the
 * mail button.
 */
#include "vexo/shell/settings/legal_links_popup.h"

#include "engine/device/browser.h"
#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/nubo.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {

void LegalLinksPopup::on_enable() {
    SettingsPage::on_enable();
    // Each action owns a copy of its address and does not depend on `links` afterwards.
    for (const Link& link : links) set_click_action(*link.btn, *this, [url = link.url] { engine::open_address(url); });
    SetupAnalyticsGraphics();
    mailButton->set_active(!emailRequest);
    confirmText->object().set_active(false);
    // Starts hidden, even if a request from an earlier opening is still unanswered.
    loadingIcon->set_active(false);
    // Leaves early, so the tracking section keeps the state it had.
    if (emailRequest) return ShowEmailConfirmation();
    trackingSection->set_active(Nubo::instance->kws().has_permission());
}

void LegalLinksPopup::update() {
    // The turn is per frame: at the default of 5 degrees, 60 frames a second give 300 degrees a
    // second.
    if (loadingIcon->active()) turn_spinner(*loadingIcon, iconRotationSpeed);
}

void LegalLinksPopup::SetAnalytics(bool value) {
    AnalyticsNubo::EnableAnalyticsSdk(value);
    // Draws the value just chosen and does not read the permission back.
    SetupAnalyticsGraphics(value);
}

void LegalLinksPopup::SetupAnalyticsGraphics() { SetupAnalyticsGraphics(AnalyticsNubo::has_permission_to_analytics()); }

void LegalLinksPopup::SetupAnalyticsGraphics(bool value) {
    // The two are opposites: true marks the on button active and the off button inactive.
    EnableButton(*onButton, value);
    EnableButton(*offButton, !value);
}

void LegalLinksPopup::TrackingPermission() {
    // Before the request, whose refusal can come at once.
    mailButton->set_active(false);
    loadingIcon->set_active(true);
    // The answer may come after the page is destroyed. The `Ref` then tests false and the callback
    // is skipped, where a bare `this` would dangle.
    Nubo::instance->kws_ask_email_resend([self = engine::Ref(*this)](bool res) {
        if (self) self->EmailResendCallback(res);
    });
}

void LegalLinksPopup::EmailResendCallback(bool res) {
    loadingIcon->set_active(false);
    // Kept for the next `on_enable`. A failure stores false and brings the mail button back, so
    // the parent can try again.
    emailRequest = res;
    mailButton->set_active(!res);
    if (res) ShowEmailConfirmation();
}

void LegalLinksPopup::ShowEmailConfirmation() {
    // The address is read each time the text is shown, so a reopened page uses the current one.
    confirmText->set_text(translate_with("$C_._0065$", RestCalls::instance().get_parent_email()));
    confirmText->object().set_active(true);
}

void LegalLinksPopup::SendAnalyticSettings(const std::string& eventName) {
    AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::SETTINGS, eventName);
}

void LegalLinksPopup::Link::describe(engine::Describe<Link>& type) {
    type.field("btn", &Link::btn);
    type.field("url", &Link::url);
}

void LegalLinksPopup::describe(engine::Describe<LegalLinksPopup>& type) {
    type.extends<BasePopup>();
    type.field("trackingSection", &LegalLinksPopup::trackingSection);
    type.field("links", &LegalLinksPopup::links);
    type.field("onButton", &LegalLinksPopup::onButton);
    type.field("offButton", &LegalLinksPopup::offButton);
    type.field("mailButton", &LegalLinksPopup::mailButton);
    type.field("confirmText", &LegalLinksPopup::confirmText);
    type.field("loadingIcon", &LegalLinksPopup::loadingIcon);
    type.field("iconRotationSpeed", &LegalLinksPopup::iconRotationSpeed);
    type.method("SetAnalytics", &LegalLinksPopup::SetAnalytics);
    type.method("TrackingPermission", &LegalLinksPopup::TrackingPermission);
    type.method("SendAnalyticSettings", &LegalLinksPopup::SendAnalyticSettings);
}
ENGINE_TYPE(LegalLinksPopup);

}  // namespace vexo
