#pragma once

#include <vector>

#include "game/tutorials/visuals/areas.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace game {

class TutorialInstance;

/// One of the overlay's pictures. The parent of its box gives its place in the drawing order.
struct ImageTutorialArea {
    BoxRef areaRect;
    engine::Ref<engine::ui::Image> image;
    bool isRunning = false;  ///< Taken by a visual element.

    static void describe(engine::Describe<ImageTutorialArea>& type);
};

/// One of the overlay's speech bubbles.
struct PopupTutorialArea {
    BoxRef areaRect;
    BoxRef textAreaRect;  ///< It carries the background's image.
    engine::Ref<engine::ui::Text> textUI;
    bool isRunning = false;

    static void describe(engine::Describe<PopupTutorialArea>& type);
};

/// The overlay that steps draw on: four bars of shade around an opening, a place to tap, and pools of pictures and
/// bubbles. It copies the place of each from a box of the step, whose parent must cover the canvas as this object does.
class UITutorialPanelManager : public engine::Component {
public:
    BoxRef bgTop, bgBot, bgLeft, bgRight;  ///< Each stretched along its edge of the panel.
    BoxRef maskAreaRect;                   ///< Stretched over all of it.
    BoxRef tappingArea;
    std::vector<ImageTutorialArea> imageAreas;
    std::vector<PopupTutorialArea> popupAreas;
    engine::Ref<engine::ui::Canvas> canvasScaler;
    int animationCount = 0;  ///< Exit animations that `Hide` waits for.

    static void describe(engine::Describe<UITutorialPanelManager>& type);

    // For the manager

    /// Shows the overlay, empty.
    void Clear();
    /// Activates the step without its children.
    void Prepare(TutorialInstance& instance);
    /// Activates its children, and lasts as long as the step's own animation.
    engine::Routine ShowPanelCO();
    engine::Routine Hide();
    /// Whether this is the step last prepared.
    bool shows(const TutorialInstance& step) const { return currentInstance == &step; }

    // For visual elements. One that has a picture or a bubble hands it in as `oldArea`; with null it takes a free one,
    // and gets null when there is none.

    /// Null takes the bars away, and leaves the mask.
    void CheckShowArea(const ShowArea* currentShowArea);
    void ClearShownArea();
    ImageTutorialArea* CheckImage(const ImageArea& currentImageArea, ImageTutorialArea* oldArea);
    void ClearImageArea(ImageTutorialArea* imageTutorialArea);
    /// With `animUpdate`, the bubble is only moved.
    PopupTutorialArea* CheckTextArea(const TextArea& currentTextArea, PopupTutorialArea* oldArea, bool animUpdate);
    void ClearTextArea(PopupTutorialArea* popupTutorialArea);
    void EnableTappingArea(const engine::ui::Box& place);
    void ClearTappingArea() { tappingArea->object().set_active(false); }

    // For a step's events to bind

    void Show() { object().set_active(true); }
    void ShowPanel();
    /// The count never goes below 0.
    void AddElementWithExitAnim(int value);
    /// Takes the pictures and the shade away. Unless clicks are enabled, an invisible bar stops every touch.
    void PrepareEmpty(bool clicksEnabledDuringDelay);

    /// Changes a box's anchors and leaves it where it is.
    static void RealignToAnchors(engine::ui::Box& rt, engine::Vec2 anchorsMin, engine::Vec2 anchorsMax);

private:
    /// Half the canvas, in its own units.
    engine::Vec2 half_canvas() const;
    void show_bars(bool shown, float alpha);

    engine::Ref<TutorialInstance> currentInstance;
};

}  // namespace game
