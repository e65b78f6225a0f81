#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/render/pipeline/stage.h"
#include "engine/render/window.h"

namespace engine {

/// How far, in pixels, what a camera shows may have moved since the frame that it last drew: so that a frame in which
/// nothing has moved by a visible amount need not be drawn again.
class MotionWatch {
public:
    struct Frame {
        std::span<const DrawItem> all;  ///< Everything on the camera's layers, in sight or not.
        Mat4 view_projection;
        int width = 0, height = 0;
        std::uint64_t surroundings = 0;  ///< All that the picture depends on but for the view and the things in it.
        float wind = 0;                  ///< How strongly things sway.
        double time = 0;                 ///< Game seconds, as the shaders are given them.
        bool sky = false;                ///< Whether the sky is drawn behind, turning with the view.
    };

    /// Why some point of the picture may have moved so far since the frame given to `drawn`, or something has come,
    /// gone or changed in a way that no distance measures; nothing when no point may have.
    std::optional<DrawnWhole> why_moved(const Frame& frame, float pixels) const;
    /// Remembers the frame as the one on the screen.
    void drawn(const Frame& frame);

private:
    using Key = DrawKey;
    using KeyHash = DrawKey::Hash;
    struct Seen {
        ItemRecord record;
        bool in_sight;
        bool casts_shadows;

        /// Whether it may show, by itself or by its shadow.
        bool shows() const { return in_sight || casts_shadows; }
    };

    bool drawn_once_ = false;
    Mat4 view_projection_;
    int width_ = 0, height_ = 0;
    std::uint64_t surroundings_ = 0;
    float wind_ = 0;
    double time_ = 0;
    std::unordered_map<Key, Seen, KeyHash> seen_;
};

}  // namespace engine
