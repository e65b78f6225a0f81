#pragma once

#include <map>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/draw.h"
#include "engine/render/pipeline/motion_watch.h"
#include "engine/render/pipeline/stage.h"
#include "engine/render/pipeline/still_layer.h"
#include "engine/render/window.h"

namespace engine {

/// One camera's picture of the stage: shadows, solid things from front to back, the sky, transparent things from back
/// to front, and the camera's hooks.
class CameraPass {
public:
    enum class Kind {
        frame,
        /// Drawn whole, for a picture of its own, leaving what frames keep as it was.
        apart,
    };

    CameraPass(const Stage& stage, Camera& camera, Kind kind = Kind::frame);

    /// With a veil, lays it over the picture where the pass that smooths its edges writes all of it; its stats then
    /// count it as folded.
    RenderStats draw_into(const std::shared_ptr<RenderTexture>& target, std::optional<Color> veil = {});
    /// What the watch is to compare with what it saw drawn, and to remember once this is drawn.
    MotionWatch::Frame motion() const;

    /// Raises the camera's hooks for immediate drawing.
    static void raise_rendered(Camera& camera);
    /// The uniforms of the camera whose hooks are being raised; null when nothing is really being drawn.
    static const PropertyBlock* current_view();

private:
    Light* sun_of(int layer) const;
    void set_up_view();
    void set_up_sun(Light* sun);
    /// Gives how many lamps reach the item.
    int set_up_lamps(const DrawItem& item, PropertyBlock& uniforms) const;
    std::vector<const DrawItem*> visible_in_order() const;
    struct OverStillPicture {
        int redrawn = 0;  ///< Parts of the still picture drawn again.
        /// Why the frame is yet drawn whole: with `DrawnWhole::view`, it has drawn nothing, the frame being better
        /// drawn whole.
        std::optional<DrawnWhole> whole;
    };
    /// Gives where the copy of the still picture was drawn over.
    OverStillPicture draw_over_still_picture(std::span<const DrawItem* const> solid, unsigned framebuffer,
                                             bool with_sky, std::vector<gpu::PixelRect>& changed);
    gpu::PixelRect whole_screen() const;
    gpu::PixelRect rect_on_screen(const DrawItem& item) const;
    /// All that the picture depends on but for the view, the time and the things in it: one fingerprint for all that
    /// keep pictures.
    std::uint64_t surroundings() const;
    /// The share of its target's size at which it draws its 3D picture.
    float scale() const;
    void draw_item(const DrawItem& item, std::optional<gpu::IndexRange> range = {}) const;
    /// Into the framebuffer, within the piece's clip where it has one.
    void draw_piece(const StillLayer::Piece& piece, unsigned framebuffer) const;
    Material sky() const;
    void draw_sky() const;
    void draw_debug_lines() const;

    const Stage& stage_;
    Camera& camera_;
    Kind kind_;
    /// The size of the picture that is drawn, the camera's own or less, once it is drawing.
    int picture_width_ = 0, picture_height_ = 0;
    const Atmosphere* atmosphere_ = nullptr;
    Mat4 view_projection_;
    std::vector<DrawItem> items_;
    PropertyBlock view_;
    std::map<const Light*, PropertyBlock> sunlight_;
};

}  // namespace engine
