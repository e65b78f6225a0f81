#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Box;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ErrorTexts {
    std::string body;  ///< A keyed text.

    static void describe(engine::Describe<ErrorTexts>& type);
};

/// Says why the toy was not recognised: a panel slides in, stays a while and slides out, all in real time.
class ErrorPopupManager : public engine::Component {
public:
    engine::Ref<engine::ui::Image> popupBackground;  ///< Its object is active while a message is up.
    engine::Ref<engine::ui::Box> popup;
    engine::Ref<engine::ui::Text> bodyText;
    float transitionTime = 0;
    engine::Vec2 startedPos{0, 3000};  ///< Out of view.
    float showingTime = 0;
    engine::Color backgroundColor;
    ErrorTexts noMagnetError, noRFIDError, wrongRFID;

    static void describe(engine::Describe<ErrorPopupManager>& type);

    void ShowNoMagnetError() { show(noMagnetError); }
    void ShowNoRFIDError() { show(noRFIDError); }
    void ShowWrongRFIDError() { show(wrongRFID); }
    /// At once.
    void Hide();

private:
    void show(const ErrorTexts& message);
    engine::Routine TogglePanel(bool show);
    engine::Routine ShowingCO();
    engine::Routine ShowBackgroundCO(bool show);
    /// Calls `apply` each frame with a share that eases from 0 to 1.
    engine::Routine ease(std::function<void(float)> apply);

    engine::RoutineHandle showingCO, enteringCO, backgroundColorCO;
    bool isShowing = false;
};

}  // namespace game
