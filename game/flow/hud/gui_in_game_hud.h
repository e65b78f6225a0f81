#pragma once

#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
namespace engine::ui {
class Box;
class Text;
}  // namespace engine::ui

namespace game {

class Level;

/// What shows over a running level: the clock, the shots, the bananas and the arcade gauge.
class GUI_InGameHUD : public engine::Component {
public:
    static inline engine::Ref<GUI_InGameHUD> I;  ///< The newest.

    engine::Ref<engine::ui::Text> ballsText, timerText, ingameHintText;
    engine::Ref<engine::Animator> arcadeScoreAnimator, hintAnimator, timeAnimator, timesOutAnim;
    engine::Ref<engine::ui::Box> arcadeScoreSlider;  ///< The bar. Its parent is the whole arcade display.
    engine::Ref<engine::ParticleSystem> bananasParticle;

    static void describe(engine::Describe<GUI_InGameHUD>& type);

    /// Shows the arcade display in an arcade level, and hides it in any other.
    void CheckLevelType();
    void TriggerTimesOut();
    /// A hint was asked for without a banana to pay for it.
    void PlayNotBanana();
    /// Drains the gauge into the counter, a banana for ten points. It is only shown here: the result pays.
    void EndGameArcade(float effectTime, int bananas);
    void Pause();
    /// For testing: puts the key in the cage.
    void CheatLevel();

private:
    void on_loaded() override { I = this; }
    void on_enable() override;
    void on_disable() override { level_entered_.reset(); }
    void update() override;

    void show_counts();
    void warn_of_time();
    void follow_arcade_score();
    void set_bar(float height);
    engine::Routine drain_bar(float seconds);
    engine::Routine count_bananas(float seconds, int count);

    int lastArcadeScore = 0;
    engine::Ref<Level> currentLevel;
    bool timeEndingFeedbackRunning = false;
    engine::Subscription level_entered_;
};

}  // namespace game
