/*
 * Translates a label through an object known only by name. The key goes out as a message and the
 * answer is read from a static string, which all the bridges share.
 */
#include "vexo/shell/settings/localization_bridge.h"

#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene.h"

namespace vexo {

engine::Ref<engine::Object> LocalizationBridge::localizer() {
    // Found on first need and then kept. While the reference is empty, each call searches again,
    // unless no name is set.
    if (!gLocalizer && !LOCALIZATION_OBJECT.empty()) gLocalizer = engine::find_object(LOCALIZATION_OBJECT);
    return gLocalizer;
}

std::string LocalizationBridge::getTranslationByKey(const std::string& idx) {
    if (localizer()) engine::send_message(*localizer(), "getTranslationByKeyFromBridge", engine::Value(idx));
    // Relies on the receiver having stored its answer before `send_message` returns.
    return BRIDGE_TRANSLATION;
}

void LocalizationBridge::on_start() {
    label_ = object().get<engine::ui::Text>();
    ApplyLocalization();
}

void LocalizationBridge::ApplyLocalization() {
    if (label_ && localizer()) label_->set_text(getTranslationByKey(localizedKey));
}

void LocalizationBridge::describe(engine::Describe<LocalizationBridge>& type) {
    type.field("localizedKey", &LocalizationBridge::localizedKey);
    type.property("text", &LocalizationBridge::text);
    type.method("ApplyLocalization", &LocalizationBridge::ApplyLocalization);
    // Statics outlive a world, so the name and the last answer are emptied for the next one.
    type.on_new_world([] { LOCALIZATION_OBJECT = BRIDGE_TRANSLATION = {}; });
}
ENGINE_TYPE(LocalizationBridge);

}  // namespace vexo
