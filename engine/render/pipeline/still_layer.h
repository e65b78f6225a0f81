#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/gpu/draw.h"
#include "engine/render/gpu/smoothing.h"
#include "engine/render/pipeline/stage.h"

namespace engine {

/// A camera's picture of the solid things that stand still, colour and depth, kept between frames. Each frame starts
/// from a copy of it, and only what moves is drawn over that: what has moved lately, the triangles that sway, what a
/// shader animates, and what a moving shadow may fall on. The picture is drawn again when anything in it changes, and
/// now and then to take in what has come to rest.
class StillLayer {
public:
    /// A solid item, or the part of it that `triangles` names.
    struct Piece {
        const DrawItem* item = nullptr;
        gpu::Triangles triangles = gpu::Triangles::all;
    };

    /// This frame's split of the solid things, each part from front to back.
    struct Plan {
        std::vector<Piece> still, moving;
        bool redraw = false;  ///< The kept picture is out of date: clear it and draw `still` into it.
    };

    struct Frame {
        std::span<const DrawItem* const> solid;  ///< Those in sight, front to back.
        std::span<const DrawItem> all;           ///< Everything on the camera's layers, in sight or not.
        std::span<const Mat4> shadow_spaces;     ///< The clip space of each sun's shadow map.
        std::uint64_t surroundings = 0;          ///< Changes with the view, the lights, the air or the picture's size.
        bool sways = true;                       ///< Whether there is any wind.
    };

    /// Frames that a thing must stand still before it joins the picture, and at least between two redraws that only
    /// take in what has come to rest.
    static constexpr int settling_frames = 45;

    Plan plan(const Frame& frame);

    /// The kept picture, of the same kind as `gpu::SmoothingScope` draws into, made when first asked for.
    const gpu::KeptPicture& picture(int width, int height);

private:
    struct Key {
        const PropertyBlock* properties;
        const Mesh* mesh;
        int sub_mesh;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    /// What is known of one item from earlier frames.
    struct Track {
        std::uint64_t state = 0;
        Bounds bounds;
        bool casts = false;
        int changed = 0, seen = 0;
    };
    struct Kept {
        Key key;
        gpu::Triangles triangles;
        std::uint64_t state;

        bool operator==(const Kept&) const = default;
    };
    /// Where a caster was or now is, after a change, in world space.
    struct Stir {
        Bounds bounds;
        int frame;
    };

    void follow(const Frame& frame);
    bool in_moving_shadow(const DrawItem& item, std::span<const Mat4> shadow_spaces) const;

    int frame_ = 0, drawn_at_ = -settling_frames;
    std::uint64_t drawn_surroundings_ = 0;
    std::unordered_map<Key, Track, KeyHash> tracks_;
    std::vector<Stir> stirs_;
    std::vector<Kept> kept_;
    std::unique_ptr<gpu::KeptPicture> picture_;
};

}  // namespace engine
