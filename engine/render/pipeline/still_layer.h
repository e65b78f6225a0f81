#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/gpu/draw.h"
#include "engine/render/gpu/smoothing.h"
#include "engine/render/pipeline/stage.h"
#include "engine/render/window.h"

namespace engine {

/// A camera's picture of the solid things that stand still, colour and depth, kept between frames. Each frame starts
/// from a copy of it, and only what moves is drawn over that: what has moved lately, the triangles that sway, and what
/// a shader animates. Where something in the picture changes, that part of it is drawn again; what comes to rest is
/// added to it; and where the shadow of something that moves may fall, or fell a frame before, what lies there is
/// drawn again over itself.
class StillLayer {
public:
    /// A solid item, or a range of its chunks.
    struct Piece {
        const DrawItem* item = nullptr;
        std::optional<gpu::IndexRange> range;
        std::optional<gpu::PixelRect> clip;  ///< To draw only within.
    };

    /// A part of the picture to clear and draw again.
    struct Repair {
        gpu::PixelRect rect;
        std::vector<Piece> pieces;  ///< Front to back.
    };

    /// What to do to the picture in this frame, and what to draw over its copy.
    struct Plan {
        std::vector<Repair> repairs;
        std::vector<Piece> added;      ///< To draw into the picture after the repairs.
        std::vector<Piece> refreshed;  ///< To draw into the picture again, over themselves, within their clip.
        std::vector<Piece> moving;     ///< Front to back.
        /// Where the picture changes in this frame, by the repairs and what is added.
        std::vector<gpu::PixelRect> changed;
        /// Where what moves may be drawn over the copy, with the reach of its sway.
        std::vector<gpu::PixelRect> moving_rects;
        /// `DrawnWhole::view` while what the picture depends on changes from frame to frame, as when the camera
        /// moves, and the picture would be drawn again whole in every frame: the frame is better drawn whole, and the
        /// picture left alone.
        std::optional<DrawnWhole> drawn_whole;
        /// Whether the picture itself is drawn again whole, being new or the view having changed.
        bool drawn_anew = false;
    };

    struct Frame {
        std::span<const DrawItem* const> solid;  ///< Those in sight, front to back.
        std::span<const DrawItem> all;           ///< Everything on the camera's layers, in sight or not.
        Mat4 view_projection;
        int width = 0, height = 0;
        std::span<const Mat4> shadow_spaces;  ///< The clip space of each sun's shadow map.
        /// All that the picture depends on but for the view, the time and the things in it.
        std::uint64_t surroundings = 0;
        bool sky_kept = false;  ///< Whether the sky is drawn into the picture, under what moves.
        float wind = 0;         ///< How strongly things sway.
        /// Whether it is opaque and writes its depth, so that it can be drawn into the picture in any order.
        bool (*covers_what_is_behind)(const DrawItem*) = nullptr;
    };

    /// Frames for which a thing must stand still before it joins the picture.
    static constexpr int settling_frames = 20;
    /// Frames for which a caster that moves changes the shadows: this one and the next, since a caster drawn for a
    /// single frame is not followed from one to the next.
    static constexpr int shadow_frames = 2;

    Plan plan(const Frame& frame);

    /// The pixels that an item may cover, swaying in the wind, with a pixel to spare.
    static gpu::PixelRect rect_on_screen(const DrawItem& item, const Mat4& view_projection, int width, int height,
                                         float wind);

    /// The kept picture, of the same kind as `gpu::SmoothingScope` draws into, and smoothed at the size given, made
    /// when first asked for.
    gpu::KeptPicture& picture(int width, int height, int out_width, int out_height);

private:
    using Key = DrawKey;
    using KeyHash = DrawKey::Hash;
    /// What is known of one item from earlier frames.
    struct Track {
        ItemRecord record;
        Bounds bounds;
        bool casts = false;
        int changed = 0, seen = 0;
    };
    /// A chunk, or a whole item, in the picture.
    struct Kept {
        ItemRecord record;
        gpu::PixelRect rect;
    };
    struct KeptKey {
        Key key;
        int chunk;

        bool operator==(const KeptKey&) const = default;
    };
    struct KeptKeyHash {
        std::size_t operator()(const KeptKey& key) const;
    };
    struct Candidate {
        KeptKey key;
        Piece piece;
        Kept kept;
        std::vector<gpu::PixelRect> moving_shadows;  ///< Where they may fall on it in this frame.
    };
    /// Where a caster was or now is, after a change, in world space.
    struct Stir {
        Bounds bounds;
        int frame;
    };

    void follow(const Frame& frame);
    /// Has what a moving shadow falls on drawn again in the picture there.
    void follow_shadows(std::span<const Candidate> candidates, Plan& plan);

    /// All that the whole picture depends on.
    struct Setting {
        std::uint64_t surroundings;
        Mat4 view_projection;
        int width, height;
        bool sky_kept;

        bool operator==(const Setting&) const = default;
    };

    int frame_ = 0;
    std::optional<Setting> drawn_setting_, last_setting_;
    std::unordered_map<Key, Track, KeyHash> tracks_;
    std::vector<Stir> stirs_;
    std::unordered_map<KeptKey, Kept, KeptKeyHash> kept_;
    std::unique_ptr<gpu::KeptPicture> picture_;
};

}  // namespace engine
