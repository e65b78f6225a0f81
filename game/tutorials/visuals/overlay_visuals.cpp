/*
 * Draws a step's pictures, openings, texts and tap places on the overlay panel. Each element waits
 * its `delay` and then hands the panel a box that gives the place; if the box is animated, all but
 * the tap place redraw while the clip runs. A step can end during any wait, so `on_stage()` is
 * asked again before the panel is touched. What the panel returns for a picture or text is kept
 * and handed back on the next draw.
 */
#include "game/tutorials/visuals/overlay_visuals.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "game/flow/levels/level.h"
#include "game/flow/levels/level_manager.h"
#include "game/tutorials/visuals/ui_tutorial_panel_manager.h"
#include "vexo/hub/player_settings.h"

namespace game {
namespace {

constexpr float image_lead = 0.05f;    ///< Seconds before the overlay follows a picture's animation.
constexpr float canvas_height = 1080;  ///< The overlay's, in canvas units.

/// Where a box anchored to one point of the screen lies, in pixels from the bottom left.
engine::Rect on_screen(const engine::ui::Box& box) {
    const engine::Vec2 pixels = engine::Screen::size();
    // Both axes scale by height alone: on a screen 2160 pixels high the scale is 2, and a box 100
    // units wide takes 200 pixels.
    const float scale = pixels.y / canvas_height;
    const engine::Vec2 size = box.size_delta() * scale;
    // On 3840 by 2160, a box of 200 by 100 units with anchor and pivot at (1, 0) and position
    // (-50, 50) has its low corner at x = 3840 - 100 - 400 = 3340 and y = 0 + 100 - 0 = 100.
    const engine::Vec2 low = box.anchor_min() * pixels + box.anchored_position() * scale - box.pivot() * size;
    return {low.x, low.y, size.x, size.y};
}

/// The pixels that each piece of the level takes on the screen, the board and the catapult included.
std::vector<engine::Rect> play_on_screen() {
    std::vector<engine::Rect> pieces;
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    const engine::Ref<Level> level = LevelManager::GetCurrentLevel();
    // Without a camera or level the list is empty, so no spot hides anything and the first one
    // wins.
    if (!camera || !level) return pieces;
    for (const auto& renderer : level->object().get_all_in_children<engine::Renderer>()) {
        if (!renderer->enabled()) continue;
        const engine::Bounds bounds = renderer->bounds();
        constexpr float far = std::numeric_limits<float>::max();
        engine::Vec2 low{far, far}, high{-far, -far};
        bool in_front = true;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the low or high side along x, y and z: 5 is binary
            // 101 and gives (1, 0, 1).
            const engine::Vec3 side{float(corner & 1), float((corner >> 1) & 1), float((corner >> 2) & 1)};
            const engine::Vec3 seen = camera->world_to_screen(bounds.min() + bounds.size * side);
            // A point behind the camera has no usable place on the screen, so a single such corner
            // leaves the whole piece out.
            in_front = in_front && seen.z > 0;
            low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
            high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
        }
        if (in_front) pieces.push_back(engine::Rect::from_min_max(low, high));
    }
    return pieces;
}

float hidden_area(engine::Rect area, const std::vector<engine::Rect>& pieces) {
    float hidden = 0;
    for (const engine::Rect& piece : pieces) {
        const engine::Rect shared = piece.intersection(area);
        // Pieces that overlap each other count separately: two that cover the same 50 pixels add
        // 100. The sum serves to rank spots, not as a true area.
        hidden += shared.width * shared.height;
    }
    return hidden;
}

}  // namespace

void OverlayVisual::provide(BoxRef& place, std::string name) {
    if (!place) place = engine::create_object(std::move(name), object())->add<engine::ui::Box>();
}

bool OverlayVisual::animated(const BoxRef& place) { return static_cast<bool>(place->object().get<engine::Animator>()); }

// The box must have an `Animator`; callers ask `animated` first. The arguments are taken by value,
// so the routine owns them across its waits.
engine::Routine OverlayVisual::PlayAnim(BoxRef place, std::string stateName, float lead, std::function<void()> follow) {
    const auto animator = place->object().get<engine::Animator>();
    const engine::AnimationClip* clip = animator->find_clip(stateName);
    // Without such a clip the length is 0: the lead is still waited, but `follow` is never called.
    const float length = clip ? clip->length : 0;
    if (clip) animator->play(stateName);
    co_await engine::real_seconds(lead);
    // `follow` runs before the time is added, so a clip of 1 second at 0.25 seconds a frame gets
    // four calls, at 0, 0.25, 0.5 and 0.75. The lead is not taken off the length.
    for (float elapsed = 0; elapsed < length && on_stage(); co_await engine::next_frame()) {
        follow();
        elapsed += engine::Clock::real_delta();
    }
}

// Pictures

void TutorialImageArea::describe(engine::Describe<TutorialImageArea>& type) {
    type.extends<VisualTutorial>();
    type.field("imageArea", &TutorialImageArea::imageArea);
    type.field("imageType", &TutorialImageArea::imageType);
    type.field("orderLayer", &TutorialImageArea::orderLayer);
    type.field("imageSprites", &TutorialImageArea::imageSprites);
    type.field("leftHandImageSprite", &TutorialImageArea::leftHandImageSprite);
    type.field("animSpeed", &TutorialImageArea::animSpeed);
    type.field("spots", &TutorialImageArea::spots);
}
ENGINE_TYPE(TutorialImageArea);

void TutorialImageArea::on_create() {
    VisualTutorial::on_create();
    provide(imageArea.imageArea, "ImageArea");
}

engine::Routine TutorialImageArea::EnableCO() {
    co_await engine::next_frame();
    if (!on_stage()) co_return;
    // Pictures from an earlier pass must stop turning before the area is cleared, or they would
    // draw it again.
    flipping_.stop();
    Disable();
    imageArea.imageType = imageType;
    imageArea.orderLayer = orderLayer;
    co_await engine::real_seconds(delay);
    if (!on_stage()) co_return;

    OnStart();
    // The place is settled before the first draw, so the picture does not appear at its own box
    // and then jump.
    stand_clear_of_play();
    if (!sprites().empty()) imageArea.imageSprite = sprites().front();
    if (appear()) {
        if (imageSprites.size() > 1) flipping_ = start_routine(flip_through());
        if (animated(imageArea.imageArea))
            co_await PlayAnim(imageArea.imageArea, "Enter", image_lead, [this] { draw(); });
    }
    // Reported even when the overlay had no image to give, so that the element still counts as
    // done.
    report_end();
}

const std::vector<SpritePtr>& TutorialImageArea::sprites() const {
    const bool left_handed = vexo::PlayerSettings::instance()->get_handed() == vexo::PlayerSettings::Handed::LEFT;
    return left_handed && !leftHandImageSprite.empty() ? leftHandImageSprite : imageSprites;
}

bool TutorialImageArea::appear() {
    draw();
    if (!imageAreaToUse) return false;
    imageAreaToUse->image->mode = imageType;
    // Layer 0 goes to sibling index 1, which leaves index 0 to another child.
    imageAreaToUse->areaRect->object().parent()->set_sibling_index(orderLayer + 1);
    return true;
}

void TutorialImageArea::stand_clear_of_play() {
    if (spots.empty()) return;
    const std::vector<engine::Rect> pieces = play_on_screen();
    const engine::ui::Box* best = nullptr;
    float least = std::numeric_limits<float>::max();
    for (const BoxRef& spot : spots) {
        const float hidden = hidden_area(on_screen(*spot), pieces);
        // A tie keeps the earlier spot, which is the preferred one: hidden areas of 300, 120 and
        // 120 choose the second.
        if (hidden >= least) continue;
        best = spot.get();
        least = hidden;
        if (least == 0) break;
    }
    engine::ui::Box& place = *imageArea.imageArea;
    // Anchors, pivot, size and position together determine where a box lies, so all of them are
    // copied; the picture then lands where the spot was measured.
    place.set_anchors(best->anchor_min(), best->anchor_max());
    place.set_pivot(best->pivot());
    place.set_size_delta(best->size_delta());
    place.set_anchored_position(best->anchored_position());
}

void TutorialImageArea::draw() { imageAreaToUse = panel().CheckImage(imageArea, imageAreaToUse); }

engine::Routine TutorialImageArea::flip_through() {
    while (on_stage()) {
        // The list must not be empty, or the outer loop would spin without ever waiting.
        // `EnableCO` starts this only with more than one entry in `imageSprites`, which ensures
        // that. The list is chosen anew each round, so a change of hand shows from the next round
        // on.
        for (const SpritePtr& sprite : sprites()) {
            if (!on_stage()) break;
            imageArea.imageSprite = sprite;
            draw();
            co_await engine::real_seconds(animSpeed);
        }
    }
}

void TutorialImageArea::Disable() {
    if (on_stage()) panel().ClearImageArea(imageAreaToUse);
}

// Openings

void TutorialShowArea::describe(engine::Describe<TutorialShowArea>& type) {
    type.extends<VisualTutorial>();
    type.field("duration", &TutorialShowArea::duration);
    type.field("shownArea", &TutorialShowArea::shownArea);
}
ENGINE_TYPE(TutorialShowArea);

void TutorialShowArea::on_create() {
    VisualTutorial::on_create();
    provide(shownArea.shownArea, "ShownArea");
}

engine::Routine TutorialShowArea::EnableCO() {
    Disable();
    co_await engine::real_seconds(delay);
    if (!on_stage()) co_return;

    OnStart();
    const BoxRef place = shownArea.shownArea;
    if (animated(place)) co_await PlayAnim(place, "Enter", 0, [this] { draw(); });
    // The only draw for a box without an animation, and the one that catches the final pose of an
    // animated box.
    draw();
    if (duration > 0) co_await engine::real_seconds(duration);
    // With `duration` 3 and an `Animator`, the opening plays "Enter", stays 3 seconds, plays
    // "Exit" and is cleared. Without an `Animator` it reports after 3 seconds and stays drawn.
    if (duration > 0 && animated(place)) {
        co_await PlayAnim(place, "Exit", 0, [this] { draw(); });
        if (on_stage()) panel().AddElementWithExitAnim(-1);
        Disable();
    }
    report_end();
}

void TutorialShowArea::draw() {
    // The check sits here because `EnableCO` also draws straight after an animation, when the step
    // may have ended.
    if (on_stage()) panel().CheckShowArea(&shownArea);
}

void TutorialShowArea::Disable() {
    if (on_stage()) panel().ClearShownArea();
}

// Texts

void TutorialTextArea::describe(engine::Describe<TutorialTextArea>& type) {
    type.extends<VisualTutorial>();
    type.field("textArea", &TutorialTextArea::textArea);
}
ENGINE_TYPE(TutorialTextArea);

void TutorialTextArea::on_create() {
    VisualTutorial::on_create();
    provide(textArea.textArea, "TextArea");
}

engine::Routine TutorialTextArea::EnableCO() {
    Disable();
    co_await engine::real_seconds(delay);
    if (!on_stage()) co_return;

    OnStart();
    // The first draw passes false and the ones that follow the animation pass true. When no bubble
    // comes back, the animation is skipped and the end is still reported.
    popupTutorialArea = panel().CheckTextArea(textArea, popupTutorialArea, false);
    if (popupTutorialArea && animated(textArea.textArea)) {
        co_await PlayAnim(textArea.textArea, "Enter", 0,
                          [this] { panel().CheckTextArea(textArea, popupTutorialArea, true); });
    }
    report_end();
}

void TutorialTextArea::Disable() {
    if (on_stage()) panel().ClearTextArea(popupTutorialArea);
}

// Taps

void TutorialTapArea::describe(engine::Describe<TutorialTapArea>& type) {
    type.extends<VisualTutorial>();
    type.field("tappingArea", &TutorialTapArea::tappingArea);
}
ENGINE_TYPE(TutorialTapArea);

void TutorialTapArea::on_create() {
    VisualTutorial::on_create();
    provide(tappingArea, "TappingArea");
}

engine::Routine TutorialTapArea::EnableCO() {
    co_await engine::real_seconds(delay);
    // The box can be dereferenced because `on_create` made one if none was set.
    if (on_stage()) panel().EnableTappingArea(*tappingArea);
}

void TutorialTapArea::Disable() {
    if (on_stage()) panel().ClearTappingArea();
}

}  // namespace game
