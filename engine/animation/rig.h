#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/type.h"

namespace engine::detail {

/// One animated field of one object or component.
class Channel {
public:
    Channel(Ref<Entity> owner, void* address, const Field& field);

    bool is(const void* address, const Field& field) const { return address_ == address && field_ == &field; }
    bool alive() const { return static_cast<bool>(owner_); }
    /// How many numbers its value has; 0 for what cannot travel between keys.
    int axes() const { return axes_; }
    Vec4 to_numbers(const Value& value) const;
    /// `from`, or for a rotation the equal angles that lie nearest to `to`.
    Vec4 nearest(Vec4 from, Vec4 to) const;

    Vec4 read() const;
    void write(Vec4 numbers);
    void write(const Value& value, Object& origin) const;

    /// Notes where a new state finds it.
    void begin();
    /// Its value when it was first animated; none until then.
    const std::optional<Value>& rest_value() const { return rest_value_; }
    Vec4 rest() const { return rest_; }
    Vec4 entry() const { return entry_; }

private:
    Ref<Entity> owner_;
    void* address_;
    const Field* field_;
    int axes_;
    bool is_rotation_;
    std::optional<Value> rest_value_;
    Vec4 rest_, entry_;
    Vec4 written_;  ///< Euler angles do not read back as written.
};

/// A clip's tracks, tied to their channels.
struct Binding {
    struct Track {
        const AnimationClip::Track* clip_track;
        int axis;                   ///< -1 for all of them.
        std::vector<Vec4> numbers;  ///< Of each key.
    };
    struct Target {
        Channel* channel;
        std::vector<Track> tracks;                  ///< In order of their start.
        const AnimationClip::Key* shown = nullptr;  ///< Of a field that changes at its keys.
    };

    std::vector<Target> targets;
};

/// All the fields that one animator moves.
class Rig {
public:
    explicit Rig(Object& root) : root_(root) {}

    /// Throws a `ContentError` for an unknown object or field, or a value of the wrong kind. The clip must outlive
    /// the result.
    Binding bind(const AnimationClip& clip);

    /// With `restore`, whatever earlier clips moved and this one does not returns to rest.
    void begin(Binding& binding, bool restore);
    /// `weight` runs from 0, the pose that `begin` found, to 1, the clip's own.
    void pose(Binding& binding, float time, float weight);

private:
    /// With the axis that the track names, or -1.
    std::pair<Channel*, int> find_channel(const AnimationClip::Track& track);
    void pose_numbers(const Binding::Target& target, float time, float weight) const;
    void pose_steps(Binding::Target& target, float time) const;

    Object& root_;
    std::deque<Channel> channels_;
    std::vector<Channel*> moved_;      ///< By the current clip.
    std::vector<Channel*> returning_;  ///< On their way to rest.
    bool restoring_ = false;
};

}  // namespace engine::detail
