/*
 * Shows the chosen language through pictures, list entries and a popup. Flag and Logo compare the
 * current flag code with the last one they showed in each update, and look for a file only when it
 * differs, while the other two picture widgets read their data once, at their start. The popup is
 * reached through a static reference to the one loaded last.
 */
#include "game/flow/localization/language_widgets.h"

#include "engine/base/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/localization/localization.h"

namespace game {
namespace {

using engine::ui::Image;

/// Null when there is none.
std::shared_ptr<engine::Sprite> find_picture(std::string_view name) {
    const std::string path = fmt::format("art/{}.svg", name);
    return engine::file_exists(engine::content_path(path)) ? engine::Sprite::from_data(path) : nullptr;
}

/// Whether the flag differs from the one shown, which it then becomes.
bool flag_changed(std::string& shown) {
    // std::exchange stores the new code and returns the old one. From "--" to "fr" gives true, and
    // the next call gives false.
    return std::exchange(shown, Localization::codeFlag()) != Localization::codeFlag();
}

}  // namespace

void Flag::describe(engine::Describe<Flag>& type) { type.method("OpenPopupLanguage", &Flag::OpenPopupLanguage); }
ENGINE_TYPE(Flag);

void Flag::OpenPopupLanguage() { PopupLanguage::OpenPopup(); }

void Flag::update() {
    if (flag_changed(current)) object().get<Image>()->sprite = find_picture("flags/" + current);
}

void Logo::describe(engine::Describe<Logo>& type) { type.field("directory", &Logo::directory); }
ENGINE_TYPE(Logo);

void Logo::update() {
    if (!flag_changed(current)) return;
    auto& sprite = object().get<Image>()->sprite;
    // Tried from the most specific name to the most general. Each miss assigns null, so the image
    // ends up without a sprite when even "en" has no file.
    for (const std::string& name : {current, Localization::codeLang(), std::string("en")}) {
        if ((sprite = find_picture(directory + "/" + name))) break;
    }
}

ENGINE_TYPE(LocalizedImage);

void LocalizedImage::on_start() {
    object().get<Image>()->override_sprite = find_picture(object().name() + "_" + Localization::getLanguage());
}

ENGINE_TYPE(LocalizationSelection);

void LocalizationSelection::on_start() {
    const auto label = object().get_in_children<engine::ui::Text>();
    // The index must be read before set_text replaces it with the name. std::stoi throws if the
    // label does not begin with a number.
    const Store& store = Localization::GetStore(std::stoi(label->text()));
    label->set_text(store.name);
    object().get_in_children<Image>()->sprite = store.flag();
}

void PopupLanguage::describe(engine::Describe<PopupLanguage>& type) {
    type.field("black", &PopupLanguage::black);
    type.field("container", &PopupLanguage::container);
    type.method("OpenPopup", &PopupLanguage::OpenPopup);
    type.method("ClosePopup", &PopupLanguage::ClosePopup);
    type.method("PlayClick", &PopupLanguage::PlayClick);
}
ENGINE_TYPE(PopupLanguage);

void PopupLanguage::on_loaded() {
    current_ = this;
    // Kept before grow() changes the alpha, so that each opening fades to the original value.
    backdrop_ = black->color;
}

void PopupLanguage::OpenPopup() {
    if (!current_) return;
    current_->object().set_active(true);
    // Ends a growth still under way, which would otherwise write the same scale and colour as the
    // new one.
    current_->stop_routines();
    current_->start_routine(current_->grow());
}

engine::Routine PopupLanguage::grow() {
    constexpr float duration = 0.15f;
    for (float elapsed = 0;; elapsed += engine::Clock::real_delta()) {
        // After 0.06 s the share is 0.4, so a backdrop alpha of 0.5 is shown as 0.2. The clamp
        // yields exactly 1 at the end, which makes the equality test below reliable.
        const float share = engine::clamp01(elapsed / duration);
        container->set_local_scale(engine::Vec3::one * share);
        black->color = backdrop_.with_alpha(backdrop_.a * share);
        if (share == 1) co_return;
        co_await engine::next_frame();
    }
}

}  // namespace game
