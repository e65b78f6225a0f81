#pragma once

// Holds HardModeTutorialTrigger, ArcadeTutorialTrigger and ArTutorialStarting.

#include "engine/scene/component.h"

// Each triggers a group when the player first meets a part of the game, whatever the phase.
namespace game {

class TutorialGroup;

/// The group on its object, when it is first enabled in Hard.
class HardModeTutorialTrigger : public engine::Component {
    void on_enable() override;
};

/// The group on its object, in every arcade level until one is completed.
class ArcadeTutorialTrigger : public engine::Component {
    void on_start() override;
};

/// When it is enabled in an environment that has something to colour, until something has been coloured.
class ArTutorialStarting : public engine::Component {
public:
    engine::Ref<TutorialGroup> tutorialToStart;

    static void describe(engine::Describe<ArTutorialStarting>& type);

private:
    void on_enable() override;
};

}  // namespace game
