#pragma once

// Holds VisualGhostStep and HighlightTutorialObject.

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/tutorials/visuals/visual_tutorial.h"

// The elements that act in the level, and in game time.
namespace game {

/// One leg of a ghost's way.
struct GhostingStep {
    engine::Ref<engine::Object> targetTransform;
    std::string targetName;    ///< Looked up when there is no `targetTransform`. Without either, the leg is left out.
    float transitionTime = 0;  ///< Seconds.

    static void describe(engine::Describe<GhostingStep>& type);
};

/// Shows a movement to imitate: a ghost travels from pose to pose, and vanishes at the last.
///
///     VisualGhostStep:
///       ghostTemplate: tutorial/ghosts/catapult
///       startingTransform: Middle
///       ghostingSteps: [{targetTransform: Ring, transitionTime: 1.5}]
class VisualGhostStep : public VisualTutorial {
public:
    engine::Template ghostTemplate;
    engine::Ref<engine::Object> startingTransform;
    std::vector<GhostingStep> ghostingSteps;

    static void describe(engine::Describe<VisualGhostStep>& type);
    engine::Routine EnableCO() override;

private:
    void on_disable() override { engine::destroy(ghost); }
    void OnTutorialEnded() override;

    /// Ends early when the ghost, or the target that it is bound for, is destroyed.
    engine::Routine travel();

    engine::Ref<engine::Object> ghost;
};

/// Puts an effect on an object until the step ends.
class HighlightTutorialObject : public VisualTutorial {
public:
    engine::Ref<engine::Object> hintObject;
    float duration = 0;  ///< Seconds until it reports its end. With 0 it does so at once, and never loops.
    engine::Template hintVFX;

    static void describe(engine::Describe<HighlightTutorialObject>& type);
    engine::Routine EnableCO() override;

private:
    void on_disable() override { engine::destroy(hintGO); }
    void OnTutorialEnded() override;

    engine::Ref<engine::Object> hintGO;
};

}  // namespace game
