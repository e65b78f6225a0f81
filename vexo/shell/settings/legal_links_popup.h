#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "vexo/shell/settings/settings_page.h"

namespace vexo {

/// The page for parents: legal links, the analytics switch, and another copy of the consent e-mail.
class LegalLinksPopup : public SettingsPage {
public:
    struct Link {
        engine::Ref<engine::ui::Button> btn;
        std::string url;

        static void describe(engine::Describe<Link>& type);
    };

    engine::Ref<engine::Object> trackingSection;  ///< Shown once a parent has consented.
    std::vector<Link> links;
    engine::Ref<engine::Object> onButton, offButton;  ///< Each with the children "Active" and "Inactive".
    engine::Ref<engine::Object> mailButton;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<engine::Object> loadingIcon;
    float iconRotationSpeed = 5;  ///< Degrees a frame.

    static void describe(engine::Describe<LegalLinksPopup>& type);

    void SetAnalytics(bool value);
    void SetupAnalyticsGraphics();
    void SetupAnalyticsGraphics(bool value);
    /// Asks the consent service to send its e-mail again.
    void TrackingPermission();
    void SendAnalyticSettings(const std::string& eventName);

private:
    void on_enable() override;
    void update() override;
    void EmailResendCallback(bool res);
    void ShowEmailConfirmation();

    bool emailRequest = false;  ///< The e-mail has been sent again.
};

}  // namespace vexo
