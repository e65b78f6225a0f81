#pragma once

#include "engine/ui/text.h"

namespace vexo {

/// Has the text on its object translated by a localizer that it knows only by name. That one answers the message
/// "getTranslationByKeyFromBridge" by setting `BRIDGE_TRANSLATION`. Without one, the text stays as it is.
class LocalizationBridge : public engine::Component {
public:
    static inline engine::Ref<engine::Object> gLocalizer;
    static inline std::string LOCALIZATION_OBJECT, BRIDGE_TRANSLATION;

    std::string localizedKey = "INSERT_KEY_HERE";

    static void describe(engine::Describe<LocalizationBridge>& type);

    static engine::Ref<engine::Object> localizer();
    static std::string getTranslationByKey(const std::string& idx);

    void ApplyLocalization();
    std::string text() const { return label_ ? label_->text() : std::string(); }

private:
    void on_start() override;

    engine::Ref<engine::ui::Text> label_;
};

}  // namespace vexo
