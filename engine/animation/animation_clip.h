#pragma once

#include <string>
#include <vector>

#include "engine/animation/easing.h"
#include "engine/base/value.h"

namespace engine {

/// Keyed values and timed calls, as written in data and tied to no object: see docs/animation.md.
struct AnimationClip {
    enum class Loop { once, repeat, ping_pong };

    struct Key {
        float time = 0;
        Ease ease = Ease::smooth;  ///< Of the way to this key.
        Value value;
    };

    /// The keys of one field of one object.
    struct Track {
        std::string object;     ///< A path from the animator's object; empty for that object itself.
        std::string field;      ///< "scale", "position.y" or "Image.color.a".
        bool relative = false;  ///< The values are added to the field's value at rest.
        float start = 0;        ///< Where an included clip begins; the keys' times count from 0 all the same.
        std::vector<Key> keys;  ///< In order of time; never empty.
        Source source;
    };

    struct Cue {
        float time = 0;
        Value calls;  ///< Written as for an event.
    };

    std::string name;
    float length = 0;  ///< Seconds, of one pass.
    Loop loop = Loop::once;
    std::vector<Track> tracks;
    std::vector<Cue> cues;  ///< In order of time.

    /// Throws a `ContentError` for a mistake.
    static AnimationClip parse(std::string name, const Value& data);
};

/// `data` with the file under content/ that it names, as a text or by its `use`, laid beneath it.
Value expand_animation_file(const Value& data);

}  // namespace engine
