#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/template.h"
#include "game/flow/levels/score_parameters.h"

namespace vexo {
class VexoController;
}

namespace game {

class Catapult;

/// The root of a level template: its goals, its hints, and the counters of one attempt.
///
///     Level:
///       levelParams: {ballsSuggested: 3, timeSuggested: 30}
///       interactionSequence: [Switch, KeyCube]
///       completionEvent: {call: LevelManager.UnlockEnvironmentElement, with: 0}
class Level : public engine::Component {
public:
    int givenBananas = 3;
    ScoreParameters levelParams;
    /// What must be worked, in order. Each carries a `SequenceElement`.
    std::vector<engine::Ref<engine::Object>> interactionSequence;
    /// What hints point at, in order; `interactionSequence` when empty. It shrinks as the player gets on.
    std::vector<engine::Ref<engine::Object>> hintSequence;
    engine::Event<> completionEvent;
    engine::Template hintVFX;  ///< "VFX_Tutorial_LaunchHint" when unset.

    int ballsFired = 0;
    int ballsMissed = 0, targetsHit = 0;  ///< By whether a shot's first hit was part of the sequence.
    bool levelCompleted = false;
    bool hintGiven = false;  ///< A hint has been paid for, and its target is still to be worked.
    engine::Ref<engine::Object> hintedObj;
    engine::Ref<Catapult> catapult;

    static void describe(engine::Describe<Level>& type);

    void InitLevel();
    /// Marks the next target, for one banana. False when nothing was shown.
    bool NextHint();
    /// `go` has done its part.
    void SkipHint(engine::Ref<engine::Object> go);

    /// The board's outline shows, in red, while the toy is off it.
    void on_bounds_inside();
    void on_bounds_outside();

private:
    void on_create() override;
    void show_outline(bool shown, engine::Color color);

    engine::Ref<vexo::VexoController> controller;
    engine::Ref<engine::Object> cube, hintGO;
    bool isHintRunning = false;
    bool inside = true;
    engine::Color inside_color;
};

}  // namespace game
