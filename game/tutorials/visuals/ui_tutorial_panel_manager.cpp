/*
 * Draws the tutorial overlay by fitting a fixed set of boxes to boxes laid out in the current
 * step. Prepare makes a step current with its children hidden, ShowPanelCO reveals them, and Hide
 * waits for the exit animations before it switches off both step and overlay. In between, visual
 * elements borrow pictures and bubbles from two pools, marked by `isRunning`, and hand them back
 * when done. The shaded opening and the tapping area exist once, so the latest call decides where
 * they are.
 */
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/input/screen.h"
#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/flow/localization/localization.h"
#include "game/tutorials/steps/tutorial_instance.h"

namespace game {
namespace {

using engine::Vec2;
using engine::ui::Box;
using engine::ui::Image;

constexpr float mask_rim = 25;
constexpr float text_padding = 75;
constexpr float shade_alpha = 0.5f, invisible_alpha = 0.01f;

// Copies values relative to the parent, not world ones, so `to` lands on `from` only when their
// parents cover the same area. Rotation is left out; CheckImage adds it for pictures.
void copy_place(const Box& from, Box& to) {
    to.set_anchors(from.anchor_min(), from.anchor_min());
    to.set_pivot(from.pivot());
    to.set_anchored_position(from.anchored_position());
    to.set_size_delta(from.size_delta());
    to.object().set_local_scale(from.object().local_scale());
}

void shade(Box& part, bool shown, float alpha) {
    part.object().get<Image>()->color = {0, 0, 0, alpha};
    part.object().set_active(shown);
}

// Takes the first free element and marks it as taken, or gives null when all are in use. The
// pointer leads into the vector itself, so the pool must not be resized while an element is held.
template <class Element>
Element* take_from(std::vector<Element>& pool) {
    const auto free = std::ranges::find(pool, false, &Element::isRunning);
    if (free == pool.end()) return nullptr;
    free->isRunning = true;
    return &*free;
}

// Accepts null, so a caller that never got an element can release without a test.
template <class Element>
void release(Element* element) {
    if (!element) return;
    element->areaRect->object().set_active(false);
    element->isRunning = false;
}

}  // namespace

void ImageTutorialArea::describe(engine::Describe<ImageTutorialArea>& type) {
    type.field("areaRect", &ImageTutorialArea::areaRect);
    type.field("image", &ImageTutorialArea::image);
}

void PopupTutorialArea::describe(engine::Describe<PopupTutorialArea>& type) {
    type.field("areaRect", &PopupTutorialArea::areaRect);
    type.field("textAreaRect", &PopupTutorialArea::textAreaRect);
    type.field("textUI", &PopupTutorialArea::textUI);
}

void UITutorialPanelManager::describe(engine::Describe<UITutorialPanelManager>& type) {
    type.field("bgTop", &UITutorialPanelManager::bgTop);
    type.field("bgBot", &UITutorialPanelManager::bgBot);
    type.field("bgLeft", &UITutorialPanelManager::bgLeft);
    type.field("bgRight", &UITutorialPanelManager::bgRight);
    type.field("maskAreaRect", &UITutorialPanelManager::maskAreaRect);
    type.field("tappingArea", &UITutorialPanelManager::tappingArea);
    type.field("imageAreas", &UITutorialPanelManager::imageAreas);
    type.field("popupAreas", &UITutorialPanelManager::popupAreas);
    type.field("canvasScaler", &UITutorialPanelManager::canvasScaler);
    type.property("animationCount", &UITutorialPanelManager::animationCount);
    type.method("Show", &UITutorialPanelManager::Show);
    type.method("ShowPanel", &UITutorialPanelManager::ShowPanel);
    type.method("AddElementWithExitAnim", &UITutorialPanelManager::AddElementWithExitAnim);
    type.method("PrepareEmpty", &UITutorialPanelManager::PrepareEmpty);
}
ENGINE_TYPE(UITutorialPanelManager);

// Frees every picture and bubble, whoever holds it. A pointer obtained before this must not come
// back as `oldArea`: that path doesn't set `isRunning` again, so the pool could hand the same
// element to someone else.
void UITutorialPanelManager::Clear() {
    Show();
    for (PopupTutorialArea& popup : popupAreas) release(&popup);
    for (ImageTutorialArea& picture : imageAreas) release(&picture);
    ClearShownArea();
    ClearTappingArea();
}

void UITutorialPanelManager::Prepare(TutorialInstance& instance) {
    currentInstance = instance;
    instance.object().set_active(true);
    for (const auto& child : instance.object().children()) child->set_active(false);
}

void UITutorialPanelManager::ShowPanel() {
    if (!currentInstance) return;
    for (const auto& child : currentInstance->object().children()) child->set_active(true);
}

// Needs a step set by Prepare, because the animator is read from it without a test.
engine::Routine UITutorialPanelManager::ShowPanelCO() {
    ShowPanel();
    const auto animator = currentInstance->object().get<engine::Animator>();
    if (!animator || !animator->playing()) co_return;
    const float length = animator->state_length();
    // Counts real time, so a slowed or paused game clock doesn't hold it up, and activates the
    // children again on each pass in case something has switched them off. With a length of 0.5
    // and frames of 0.2, it makes three passes and stops at 0.6.
    for (float elapsed = 0; elapsed <= length; co_await engine::end_of_frame()) {
        ShowPanel();
        elapsed += engine::Clock::real_delta();
    }
}

engine::Routine UITutorialPanelManager::Hide() {
    // The animations of a step that is gone never end.
    while (animationCount > 0 && currentInstance && currentInstance->active_and_enabled())
        co_await engine::next_frame();
    // Drops what a vanished step has left in the count; otherwise the next Hide would wait for
    // animations that no longer exist.
    animationCount = 0;
    if (currentInstance) currentInstance->object().set_active(false);
    object().set_active(false);
}

// A decrease that arrives after Hide has reset the count stays at 0, instead of cancelling out the
// next step's first increase.
void UITutorialPanelManager::AddElementWithExitAnim(int value) { animationCount = std::max(animationCount + value, 0); }

// Bubbles are kept, unlike in Clear.
void UITutorialPanelManager::PrepareEmpty(bool clicksEnabledDuringDelay) {
    Show();
    for (ImageTutorialArea& picture : imageAreas) release(&picture);
    ClearShownArea();
    // Must follow ClearShownArea, which hides this bar and makes it fully transparent. The bar
    // starts at the left edge, so an offset equal to the panel's width stretches it across the
    // whole panel.
    bgLeft->set_offset_max({object().get<Box>()->width(), 0});
    bgLeft->object().set_active(!clicksEnabledDuringDelay);
}

// New anchors change what the box's offsets are measured from and would shift it, so its world
// position is saved first and put back afterwards.
void UITutorialPanelManager::RealignToAnchors(Box& rt, Vec2 anchorsMin, Vec2 anchorsMax) {
    const engine::Vec3 position = rt.object().position();
    rt.set_anchors(anchorsMin, anchorsMax);
    rt.object().set_position(position);
}

// Works out the canvas size from the screen's shape. For a reference of 1920 by 1080 and a screen
// with aspect 2, wider_by is 0.125. A match of 1 keeps the height and gives {1080, 540}; a match
// of 0 keeps the width and gives {960, 480}. Values between blend the two.
Vec2 UITutorialPanelManager::half_canvas() const {
    const Vec2 reference = canvasScaler->reference_size;
    const float match = canvasScaler->effective_match();
    const float wider_by = engine::Screen::aspect() / (reference.x / reference.y) - 1;
    return {0.5f * reference.x * (wider_by * match + 1), 0.5f * reference.y / (wider_by * (1 - match) + 1)};
}

void UITutorialPanelManager::CheckShowArea(const ShowArea* currentShowArea) {
    if (!currentShowArea) return show_bars(false, 0);

    Box& shown = *currentShowArea->shownArea;
    // Read before the anchors change, since a stretched box takes part of its size from them. The
    // rim widens the opening on every side to make room for the mask's edge.
    const Vec2 half_opening = shown.size() / 2 + Vec2{1, 1} * (currentShowArea->showMask ? mask_rim : 0);
    const Vec2 anchor_min = shown.anchor_min(), anchor_max = shown.anchor_max();
    // With both anchors in the middle of the parent, the anchored position is measured from the
    // canvas's centre, which the sums below rely on. The step's own anchors are put back straight
    // after.
    RealignToAnchors(shown, {0.5f, 0.5f}, {0.5f, 0.5f});
    const Vec2 centre = shown.anchored_position();
    RealignToAnchors(shown, anchor_min, anchor_max);

    // The opening's corners, each from the same corner of the canvas.
    const Vec2 low = centre - half_opening + half_canvas(), high = centre + half_opening - half_canvas();
    // On a canvas of 1920 by 1080, a masked box of 200 by 100 centred at {100, -40} gives low
    // {935, 425} and high {-735, -505}. The left bar ends 935 from the left and the right bar
    // starts 735 from the right, which leaves 250: the box plus two rims of 25.
    bgLeft->set_offset_max({low.x, 0});
    bgRight->set_offset_min({high.x, 0});
    // The bottom and top bars fill only the gap between the side bars, which take the full height.
    // If they overlapped, the half-transparent shade would be darker there.
    bgBot->set_offsets({low.x, 0}, {high.x, low.y});
    bgTop->set_offsets({low.x, high.y}, {high.x, 0});
    maskAreaRect->set_offsets(low, high);

    const float alpha = currentShowArea->isInvisibleMask ? invisible_alpha : shade_alpha;
    show_bars(true, alpha);
    shade(*maskAreaRect, currentShowArea->showMask, alpha);
}

void UITutorialPanelManager::ClearShownArea() {
    show_bars(false, 0);
    maskAreaRect->object().set_active(false);
}

void UITutorialPanelManager::show_bars(bool shown, float alpha) {
    for (const BoxRef& bar : {bgTop, bgBot, bgLeft, bgRight}) shade(*bar, shown, alpha);
}

// An element calls this again with its own picture to follow a box that moves or changes its
// sprite; only the first call, with null, takes one from the pool.
ImageTutorialArea* UITutorialPanelManager::CheckImage(const ImageArea& currentImageArea, ImageTutorialArea* oldArea) {
    ImageTutorialArea* picture = oldArea ? oldArea : take_from(imageAreas);
    if (!picture) {
        engine::log_warning("Non ci sono piu immagini da usare");
        return nullptr;
    }
    picture->areaRect->object().set_active(true);
    copy_place(*currentImageArea.imageArea, *picture->areaRect);
    picture->areaRect->object().set_local_rotation(currentImageArea.imageArea->object().local_rotation());
    picture->image->sprite = currentImageArea.imageSprite;
    return picture;
}

void UITutorialPanelManager::ClearImageArea(ImageTutorialArea* imageTutorialArea) { release(imageTutorialArea); }

// The first call for a bubble needs `animUpdate` false, because a bubble fresh from the pool is
// still hidden and has no text of this step.
PopupTutorialArea* UITutorialPanelManager::CheckTextArea(const TextArea& currentTextArea, PopupTutorialArea* oldArea,
                                                         bool animUpdate) {
    PopupTutorialArea* popup = oldArea ? oldArea : take_from(popupAreas);
    if (!popup) return nullptr;

    Box& bubble = *popup->textAreaRect;
    if (!animUpdate) {
        popup->areaRect->object().set_active(true);
        popup->textUI->set_text(Localization::getTranslation(currentTextArea.text));
        Image& background = *bubble.object().get<Image>();
        // Without a sprite the image is made clear, so no plain rectangle shows behind the text.
        background.color = currentTextArea.background ? engine::Color::white : engine::Color::clear;
        background.sprite = currentTextArea.background;
        background.mode = currentTextArea.imageType;
    }
    copy_place(*currentTextArea.textArea, bubble);
    // Has to come after copy_place, which resets the size on every call, and after the text is
    // set, since the height is taken from it. A text 120 high gives a bubble 195 high.
    if (currentTextArea.expandeBackground) bubble.set_length(1, popup->textUI->preferred_height() + text_padding);
    return popup;
}

void UITutorialPanelManager::ClearTextArea(PopupTutorialArea* popupTutorialArea) { release(popupTutorialArea); }

// There is a single tapping area, so a second call moves it rather than adding another.
void UITutorialPanelManager::EnableTappingArea(const Box& place) {
    copy_place(place, *tappingArea);
    tappingArea->object().set_active(true);
}

}  // namespace game
