/*
 * Keeps the canvases and takes them from back to front, both to lay them out and to walk their
 * graphics. Layout recurses through the objects once for each axis. A walk passes clip, alpha and
 * touchability down by value and reports each enabled graphic; painting is such a walk with a
 * painter, which also receives the masks. A nested canvas is skipped by its parent's recursion and
 * handled as a canvas of its own.
 */
#include "engine/ui/stage.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/render/window.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/quads.h"
#include "engine/ui/typography/font.h"

namespace engine::ui {
namespace {

template <class T>
T* enabled(const Object& object) {
    T* component = object.get<T>().get();
    return component && component->enabled() ? component : nullptr;
}

/// The children that belong to the same canvas.
template <class Visit>
void for_each_child(const Object& object, Visit visit) {
    for (int i = 0; i < object.child_count(); ++i) {
        Object& child = object.child(i);
        if (child.active() && !child.get<Canvas>()) visit(child);
    }
}

/// Goes down one canvas; each copy holds what the objects above have passed on.
struct Walker {
    const std::function<void(const Shown&)>& visit;
    Painter* painter;
    float canvas_scale;
    Rect clip;
    float alpha = 1;
    bool touchable = true;

    // Alphas multiply, so a group of 0.5 inside one of 0.8 shows at 0.4. Once a group has turned
    // touch off, nothing below can turn it on again.
    void inherit(const Object& object) {
        if (const Group* group = enabled<Group>(object)) {
            alpha *= clamp01(group->alpha);
            touchable = touchable && group->touchable;
        }
        const Control* control = enabled<Control>(object);
        if (control && !control->interactable) alpha *= control->disabled_alpha;
    }

    static void descend(Walker walker, const Object& object) {
        walker.inherit(object);
        // Visited before the mask narrows the clip, so a mask does not cut its own object's
        // graphic.
        if (Graphic* graphic = enabled<Graphic>(object)) {
            walker.visit(
                {*graphic, walker.clip, walker.alpha, walker.touchable && graphic->touchable, walker.canvas_scale});
        }
        const Mask* mask = enabled<Mask>(object);
        if (mask) walker.clip = walker.clip.intersection(mask->screen_rect());

        Painter* masked = mask ? walker.painter : nullptr;
        // Fetched without the check for being enabled, so a disabled image still gives its shape
        // while it is not drawn itself.
        const Image* shape = masked && mask->shaped ? object.get<Image>().get() : nullptr;
        if (masked) masked->push_clip(walker.clip);
        if (shape) shape->shape({*masked, 1, walker.canvas_scale}, Color::white).push_as_mask(*masked);
        for_each_child(object, [&](const Object& child) { descend(walker, child); });
        // Popped in the reverse order of the pushes, and after all the children, so that siblings
        // are painted without this mask.
        if (shape) masked->pop_mask();
        if (masked) masked->pop_clip();
    }
};

}  // namespace

Stage::Stage() {
    start_rendering();
    on_paint_overlay().add(*this, &Stage::paint);
}

Stage::~Stage() = default;

Stage& stage() { return world().system<Stage>(); }

void Stage::add(Canvas& canvas) { canvases_.push_back(canvas); }

void Stage::remove(const Canvas& canvas) { std::erase(canvases_, &canvas); }

Font& Stage::font() {
    if (!font_) font_ = std::make_unique<Font>(std::vector<std::string>{NUBO_FONT, NUBO_FALLBACK_FONT, NUBO_CJK_FONT});
    return *font_;
}

std::vector<Ref<Canvas>> Stage::back_to_front() const {
    std::vector<Ref<Canvas>> sorted = canvases_;
    // The serial settles equal orders, which keeps the sequence the same from frame to frame.
    std::ranges::sort(sorted, {}, [](const Ref<Canvas>& canvas) { return std::pair(canvas->order, canvas->serial()); });
    return sorted;
}

void Stage::lay_out() {
    for (const Ref<Canvas>& canvas : back_to_front()) {
        canvas->guarded([&] {
            canvas->cover_screen();
            // All widths of a canvas are settled before any height, because the height of a
            // wrapped text depends on its width.
            for (int axis : {0, 1}) lay_out(canvas->object(), axis);
        });
    }
}

void Stage::lay_out(Object& object, int axis) {
    const auto tell_elements = [&](void (Element::*step)(int)) {
        for (int i = 0; i < object.component_count(); ++i) {
            auto* element = dynamic_cast<Element*>(&object.component(i));
            if (element && element->enabled()) element->guarded([&] { (element->*step)(axis); });
        }
    };
    // Parents constrain before their children are laid out and arrange after them: a column can
    // widen its children first, and then stack them at the sizes they have taken.
    tell_elements(&Element::constrain);
    for_each_child(object, [axis](Object& child) { lay_out(child, axis); });
    tell_elements(&Element::arrange);
}

void Stage::walk(const std::function<void(const Shown&)>& visit, Painter* painter) const {
    for (const Ref<Canvas>& canvas : back_to_front()) {
        Walker walker{visit, painter, canvas->scale(), Rect::from_min_max({}, Screen::size())};
        // A nested canvas still takes alpha and touchability from the objects above it, but not
        // their masks: its clip starts as the whole screen.
        for (Ref<Object> above = canvas->object().parent(); above; above = above->parent()) walker.inherit(*above);
        Walker::descend(walker, canvas->object());
    }
}

void Stage::paint(Painter& painter) const {
    const auto paint_graphic = [&painter](const Shown& shown) {
        // Skips only the graphic itself; the walk goes on to its children.
        if (shown.alpha * shown.graphic.color.a <= 0 || shown.clip.width <= 0 || shown.clip.height <= 0) return;
        shown.graphic.guarded([&] { shown.graphic.paint({painter, shown.alpha, shown.canvas_scale}); });
    };
    walk(paint_graphic, &painter);
}

}  // namespace engine::ui
