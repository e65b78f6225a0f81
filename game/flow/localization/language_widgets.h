#pragma once

// Holds Flag, Logo, LocalizedImage, LocalizationSelection and PopupLanguage.

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

/// Small components that show the language. Their pictures are SVGs under content/art, named without the extension.
namespace game {

/// Keeps the flag of the chosen language in its object's image.
class Flag : public engine::Component {
public:
    static void describe(engine::Describe<Flag>& type);

    void OpenPopupLanguage();

private:
    void update() override;

    std::string current = "--";
};

/// Keeps a logo in its object's image: the one named after the flag, or else after the language, or else "en".
class Logo : public engine::Component {
public:
    std::string directory;

    static void describe(engine::Describe<Logo>& type);

private:
    void update() override;

    std::string current = "--";
};

/// At its start, overrides its object's image with the picture named "<object>_<language>", if there is one.
class LocalizedImage : public engine::Component {
    void on_start() override;
};

/// An entry of a list of languages. Its label holds a store's index, and then shows that store.
class LocalizationSelection : public engine::Component {
    void on_start() override;
};

/// A popup that grows out of nothing over a darkening backdrop.
class PopupLanguage : public engine::Component {
public:
    engine::Ref<engine::ui::Image> black;
    engine::Ref<engine::Object> container;

    static void describe(engine::Describe<PopupLanguage>& type);

    /// Opens the newest one.
    static void OpenPopup();
    void ClosePopup() { object().set_active(false); }
    void PlayClick() {}

private:
    void on_loaded() override;
    engine::Routine grow();

    static inline engine::Ref<PopupLanguage> current_;

    engine::Color backdrop_;
};

}  // namespace game
