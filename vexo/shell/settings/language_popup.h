#pragma once

// Holds FlagButtonPrefab and LanguagePopup.

#include "engine/scene/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vexo/hub/language.h"
#include "vexo/shell/settings/settings_page.h"

namespace vexo {

/// One entry of the list of languages.
class FlagButtonPrefab : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Image> flag;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Object> highlight;  ///< Marks the chosen one.

    static void describe(engine::Describe<FlagButtonPrefab>& type);
};

/// The languages that the game offers through the hub's events. The hub is told the choice when the popup closes.
class LanguagePopup : public SettingsPage {
public:
    std::vector<LangItem> langItems;
    engine::Ref<engine::Object> flagContainer;
    engine::Template flagButtonPrefab;  ///< With a `FlagButtonPrefab`.

    static void describe(engine::Describe<LanguagePopup>& type);

    void ChooseLanguage(const LangItem& li);

private:
    void on_enable() override;
    void on_disable() override;

    LangItem langItem;
    std::vector<engine::Ref<FlagButtonPrefab>> flagButtons;
    std::string langSelected = "--";
};

}  // namespace vexo
