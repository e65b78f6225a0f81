#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Font;

/// A graphic as it stands on the screen.
struct Shown {
    Graphic& graphic;
    Rect clip;  ///< The pixels that the masks above it leave.
    float alpha;
    bool touchable;
    float canvas_scale;

    /// The pixels of its area that the masks leave.
    Rect visible_rect() const { return graphic.screen_rect().intersection(clip); }
};

/// Lays out and paints the enabled canvases.
class Stage final : public System, public Subscriber {
public:
    Stage();
    ~Stage() override;

    void add(Canvas& canvas);
    void remove(const Canvas& canvas);

    void lay_out();
    /// From back to front. The hierarchy must not change meanwhile.
    void for_each_shown(const std::function<void(const Shown&)>& visit) const { walk(visit, nullptr); }

    Font& font();

private:
    void settle() override { lay_out(); }
    /// Without a painter, masks only narrow the clip.
    void walk(const std::function<void(const Shown&)>& visit, Painter* painter) const;
    void paint(Painter& painter) const;
    std::vector<Ref<Canvas>> back_to_front() const;
    static void lay_out(Object& object, int axis);

    std::vector<Ref<Canvas>> canvases_;
    std::unique_ptr<Font> font_;
};

Stage& stage();

}  // namespace engine::ui
