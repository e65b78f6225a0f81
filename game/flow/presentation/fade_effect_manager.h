#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

/// The one colour overlay over the whole screen. It survives scene loads, so a scene may open covered.
class FadeEffectManager : public engine::Component {
public:
    static inline engine::Ref<FadeEffectManager> instance;  ///< The first one created.

    engine::Ref<engine::ui::Image> fadeImage;

    static void describe(engine::Describe<FadeEffectManager>& type);

    /// Covers the screen, or uncovers it, over real seconds. Of several fades at once, the last to write wins.
    static engine::RoutineHandle FadeEffect(engine::Color color, float time, bool show);

private:
    void on_create() override;
    engine::Routine fade(engine::Color color, float time, bool show);
};

}  // namespace game
