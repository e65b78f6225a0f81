#pragma once

// Holds TutorialImageArea, TutorialShowArea, TutorialTextArea and TutorialTapArea.

#include <functional>
#include <string>
#include <vector>

#include "game/tutorials/visuals/areas.h"
#include "game/tutorials/visuals/visual_tutorial.h"

namespace game {

struct ImageTutorialArea;
struct PopupTutorialArea;

/// An element that draws on the overlay, in real time, at the place of a box below its step. When that box has an
/// `Animator`, its state "Enter" plays and the overlay follows it.
class OverlayVisual : public VisualTutorial {
protected:
    /// Gives an element that was left without a box a new child of that name.
    void provide(BoxRef& place, std::string name);
    static bool animated(const BoxRef& place);
    /// Plays a state, waits `lead` seconds, and then calls `follow` in each frame for the length of its clip.
    engine::Routine PlayAnim(BoxRef place, std::string stateName, float lead, std::function<void()> follow);
};

/// A picture, or several that are shown in turn for as long as the step lasts.
///
///     TutorialImageArea: {imageArea: {imageArea: ./Hand}, imageSprites: [art/tutorial/hand.svg]}
class TutorialImageArea : public OverlayVisual {
public:
    ImageArea imageArea;
    engine::ui::Image::Mode imageType = engine::ui::Image::Mode::simple;
    int orderLayer = 0;  ///< Higher ones are drawn later.
    std::vector<SpritePtr> imageSprites;
    std::vector<SpritePtr> leftHandImageSprite;  ///< For a left-handed player, unless it is empty.
    float animSpeed = 0.033f;                    ///< Seconds for each picture.
    /// Boxes anchored to one point of the screen where the picture may stand instead of its own, in order of
    /// preference. When it shows, it takes the first that hides nothing of the level in play, the board included, or
    /// else the one that hides least.
    std::vector<BoxRef> spots;

    static void describe(engine::Describe<TutorialImageArea>& type);
    engine::Routine EnableCO() override;
    void Disable() override;

private:
    void on_create() override;
    void OnTutorialStarted() override { imageAreaToUse = nullptr; }

    const std::vector<SpritePtr>& sprites() const;
    void stand_clear_of_play();
    /// Shows the picture in its layer. False when the overlay has none left.
    bool appear();
    void draw();
    engine::Routine flip_through();

    ImageTutorialArea* imageAreaToUse = nullptr;  ///< Kept from pass to pass.
    engine::RoutineHandle flipping_;
};

/// Shades the screen but for an opening, which is all that can be touched.
class TutorialShowArea : public OverlayVisual {
public:
    /// Seconds until it reports its end. An animated one then plays "Exit" and goes; for the step to wait for that,
    /// bind `UITutorialPanelManager.AddElementWithExitAnim`. With 0 it reports at once, and stays.
    float duration = 0;
    ShowArea shownArea;

    static void describe(engine::Describe<TutorialShowArea>& type);
    engine::Routine EnableCO() override;
    void Disable() override;

private:
    void on_create() override;
    void draw();
};

/// A translated text in a bubble.
class TutorialTextArea : public OverlayVisual {
public:
    TextArea textArea;

    static void describe(engine::Describe<TutorialTextArea>& type);
    engine::Routine EnableCO() override;
    void Disable() override;

private:
    void on_create() override;
    void OnTutorialStarted() override { popupTutorialArea = nullptr; }
    void OnTutorialEnded() override { loop = false; }

    PopupTutorialArea* popupTutorialArea = nullptr;
};

/// A place that takes taps. It never reports its end, so no later group plays and nothing loops.
class TutorialTapArea : public OverlayVisual {
public:
    BoxRef tappingArea;

    static void describe(engine::Describe<TutorialTapArea>& type);
    engine::Routine EnableCO() override;
    void Disable() override;

private:
    void on_create() override;
};

}  // namespace game
