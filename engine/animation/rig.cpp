/*
 * Moves object and component fields along the tracks of a clip. Binding resolves each track to a
 * channel, shared by all tracks on the same field, and turns its keys into numbers where the field
 * has axes. Beginning a clip notes the value each channel sets out from, and posing then blends
 * from that entry value to the clip's value by weight. Channels that the last clip moved and the
 * new one does not can travel back to rest meanwhile. So a binding has to be begun before it is
 * posed. Fields without axes skip the blend and switch at their keys.
 */
#include "engine/animation/rig.h"

#include <algorithm>

#include "engine/scene/codec.h"
#include "engine/scene/names.h"

namespace engine::detail {

namespace {

// A Quat counts as 3 because it is animated as Euler angles. 0 marks a type that cannot be
// blended, which sends its field down the path of stepped keys.
int axes_of(const std::type_info& type) {
    if (type == typeid(float) || type == typeid(double)) return 1;
    if (type == typeid(Vec2)) return 2;
    if (type == typeid(Vec3) || type == typeid(Quat)) return 3;
    return type == typeid(Vec4) || type == typeid(Color) ? 4 : 0;
}

Vec4 widened(Vec3 v) { return {v.x, v.y, v.z, 0}; }

// A full share returns the target itself, since from + (to - from) can miss it by a rounding
// error.
Vec4 mix(Vec4 from, Vec4 to, float share) { return share == 1 ? to : from + (to - from) * share; }

/// Removes the text up to the next separator from `path`, and returns it.
std::string_view take_name(std::string_view& path, char separator) {
    const std::size_t end = path.find(separator);
    const std::string_view name = path.substr(0, end);
    // Without a separator the whole text is the name and the path becomes empty, which ends the
    // loop in find_animated.
    path = end == path.npos ? "" : path.substr(end + 1);
    return name;
}

Object& find_animated(Object& root, const AnimationClip::Track& track) {
    Object* object = &root;
    // An empty path means the root itself. Each name is looked up from the object that the name
    // before it led to, and a failed find falls back on the descendants.
    for (std::string_view path = track.object; !path.empty();) {
        const std::string_view name = take_name(path, '/');
        Ref<Object> found = name == "." ? Ref<Object>(object) : object->find(name);
        if (!found) found = object->find_descendant(name);
        if (!found) throw ContentError(track.source, fmt::format("there is no '{}' below {}", name, object->path()));
        object = found.get();
    }
    return *object;
}

int axis_named(std::string_view name, const Channel& channel, Source source) {
    if (name.empty()) return -1;
    // The position modulo 4 lets both spellings share an axis: g is at 5 and gives 1, the same as
    // y. On a Vec2, b gives 2 and is refused, and a field of one number takes no letter at all.
    const std::size_t letter = name.size() == 1 ? std::string_view("xyzwrgba").find(name[0]) : name.npos;
    if (letter == name.npos || channel.axes() < 2 || static_cast<int>(letter % 4) >= channel.axes()) {
        throw ContentError(source, fmt::format("the field has no axis or channel '{}'", name));
    }
    return static_cast<int>(letter % 4);
}

/// The speed at which a spline passes a key: none at its ends.
Vec4 slope_at(const Binding::Track& track, std::size_t index) {
    const auto& keys = track.clip_track->keys;
    if (index == 0 || index + 1 == keys.size()) return {};
    // The slope is in units per second, taken across both neighbours: values 0 and 6 at times 1
    // and 3 give 3 at the key between them.
    return (track.numbers[index + 1] - track.numbers[index - 1]) / (keys[index + 1].time - keys[index - 1].time);
}

/// `time` is not before the first key.
Vec4 sample(const Binding::Track& track, float time) {
    const auto& keys = track.clip_track->keys;
    // Keys must be in order of time. This finds the first key strictly after the time, so the span
    // below is above 0, and as the first key is not after it, there is a key before. With keys at
    // 0, 1 and 3, time 1.5 gives to = 2, span = 2 and t = 0.25.
    const auto next = std::ranges::upper_bound(keys, time, {}, &AnimationClip::Key::time);
    if (next == keys.end()) return track.numbers.back();
    const auto to = static_cast<std::size_t>(next - keys.begin());
    const float span = next->time - keys[to - 1].time;
    const float t = (time - keys[to - 1].time) / span;
    const Vec4 value = mix(track.numbers[to - 1], track.numbers[to], eased(next->ease, t));
    if (next->ease != Ease::spline) return value;
    // Together with the smooth blend above, this makes a cubic Hermite curve. The added part is 0
    // at both keys, so it bends the path without moving the keys, and the span turns slopes per
    // second into slopes per stretch.
    return value + (slope_at(track, to - 1) * (1 - t) - slope_at(track, to) * t) * (span * t * (1 - t));
}

/// A track that has no key at 0 sets out from `before`.
Vec4 evaluate(const Binding::Track& track, const Channel& channel, Vec4 before, float time) {
    const Vec4 offset = track.clip_track->relative ? channel.rest() : Vec4();
    const AnimationClip::Key& first = track.clip_track->keys.front();
    if (time >= first.time) return sample(track, time) + offset;
    const Vec4 to = track.numbers.front() + offset;
    // The caller passes no time below 0, so first.time is above 0 here. With a first key at 2,
    // time 1 is halfway there. A rotation sets out from the nearest equal angles to avoid a
    // needless full turn.
    return mix(channel.nearest(before, to), to, eased(first.ease, time / first.time));
}

void copy_axis(Vec4& to, Vec4 from, int axis) {
    if (axis < 0) {
        to = from;
    } else {
        to[axis] = from[axis];
    }
}

}  // namespace

// A Vec3 is taken for Euler angles if its field is called rotation. That test reads axes_, which
// therefore has to stay declared ahead of is_rotation_.
Channel::Channel(Ref<Entity> owner, void* address, const Field& field)
    : owner_(owner),
      address_(address),
      field_(&field),
      axes_(axes_of(*field.value_type)),
      is_rotation_(*field.value_type == typeid(Quat) || (axes_ == 3 && field.name == "rotation")) {}

Vec4 Channel::to_numbers(const Value& value) const {
    if (*field_->value_type == typeid(Color)) return Value(value.as_color()).as_vec4();
    switch (axes_) {
    case 1: return {value.as_float()};
    case 2: return {value.as_vec2().x, value.as_vec2().y};
    case 3: return widened(value.as_vec3());
    default: return value.as_vec4();
    }
}

Vec4 Channel::nearest(Vec4 from, Vec4 to) const {
    if (!is_rotation_) return from;
    // In degrees, going from 350 to 10 starts at -10 instead, so the blend covers 20 and not 340.
    for (int axis = 0; axis < 3; ++axis) from[axis] = to[axis] + delta_angle(to[axis], from[axis]);
    return from;
}

Vec4 Channel::read() const {
    const Value value = field_->get(address_);
    if (!is_rotation_) return to_numbers(value);
    const Quat rotation = decode<Quat>(value);
    // One rotation has many sets of Euler angles. While the field still holds the rotation last
    // written, those numbers are returned, so that a blend goes on from them without a jump; if
    // something else has turned it, its own angles count.
    return angle_between(rotation, Quat::from_euler(written_.xyz())) == 0 ? written_ : widened(rotation.euler());
}

void Channel::write(Vec4 numbers) {
    written_ = numbers;
    field_->set(address_, axes_ == 1 ? Value(numbers.x) : Value(numbers, axes_));
}

void Channel::write(const Value& value, Object& origin) const { field_->set(address_, value, {&origin}); }

void Channel::begin() {
    // The address belongs to the owner, so it must not be read once the owner is gone.
    if (!alive()) return;
    if (axes_ > 0) entry_ = read();
    // The entry is noted anew for each clip, but rest just once; otherwise a pose left by an
    // earlier clip would become the rest value.
    if (rest_value_) return;
    rest_value_ = field_->get(address_);
    rest_ = entry_;
}

std::pair<Channel*, int> Rig::find_channel(const AnimationClip::Track& track) {
    Object& object = find_animated(root_, track);
    Ref<Entity> owner = object;
    Instance instance = instance_of(object);
    std::string_view names = track.field;
    std::string_view name = take_name(names, '.');
    // In position.x the first name is a field and x stays behind as the axis. If the object has no
    // such field and more text follows, the first name is a component, and the next one is the
    // field.
    if (!names.empty() && !instance.type->find_field(name)) {
        const auto type = ComponentName::parse(name, track.source);
        instance = type.on(object);
        if (!instance.type) throw ContentError(track.source, fmt::format("{} has no {}", object.path(), name));
        // The channel's life has to follow the component that holds the address, which may go
        // before its object does.
        if (!type.is_object()) owner = component_of_type(object, *type.type, type.nth);
        name = take_name(names, '.');
    }
    const Field& field = instance.type->field(name, track.source);
    if (!field.writable) throw ContentError(track.source, fmt::format("'{}' can only be read", name));

    const auto known = std::ranges::find_if(channels_, [&](Channel& c) { return c.is(instance.address, field); });
    // Bindings keep pointers to channels, and a deque leaves its elements in place when it grows
    // at the end. Reusing a known channel also keeps its rest value across clips.
    Channel& channel = known != channels_.end() ? *known : channels_.emplace_back(owner, instance.address, field);
    if (track.relative && channel.axes() == 0) {
        throw ContentError(track.source, fmt::format("nothing can be added to '{}'", name));
    }
    return {&channel, axis_named(names, channel, track.source)};
}

Binding Rig::bind(const AnimationClip& clip) {
    Binding binding;
    for (const AnimationClip::Track& clip_track : clip.tracks) {
        const auto [channel, axis] = find_channel(clip_track);
        Binding::Track track{&clip_track, axis, {}};
        if (channel->axes() > 0) {
            for (const AnimationClip::Key& key : clip_track.keys) {
                // A key for one axis is a single number, spread over all four places; copy_axis
                // later picks the place that the track names.
                track.numbers.push_back(axis < 0 ? channel->to_numbers(key.value)
                                                 : Vec4{1, 1, 1, 1} * key.value.as_float());
            }
        }
        const auto known = std::ranges::find(binding.targets, channel, &Binding::Target::channel);
        Binding::Target& target = known != binding.targets.end() ? *known : binding.targets.emplace_back();
        target.channel = channel;
        target.tracks.push_back(std::move(track));
    }
    for (Binding::Target& target : binding.targets) {
        // pose_numbers relies on this order to let later tracks take over from earlier ones.
        // Tracks with equal starts stay in the clip's order.
        std::ranges::stable_sort(target.tracks, {},
                                 [](const Binding::Track& track) { return track.clip_track->start; });
    }
    return binding;
}

void Rig::begin(Binding& binding, bool restore) {
    restoring_ = restore;
    // If the last clip moved x and y and this one moves y, then y is erased from the list again
    // below and x is left to return.
    returning_.insert(returning_.end(), moved_.begin(), moved_.end());
    moved_.clear();
    for (Binding::Target& target : binding.targets) {
        target.shown = nullptr;
        target.channel->begin();
        moved_.push_back(target.channel);
        std::erase(returning_, target.channel);
    }
    if (!restore) returning_.clear();
    // Noted after the list is final, so each returns from where it is now, even if it was already
    // on its way.
    for (Channel* channel : returning_) channel->begin();
}

void Rig::pose(Binding& binding, float time, float weight) {
    for (Channel* channel : returning_) {
        if (!channel->alive()) continue;
        if (channel->axes() == 0) {
            // A value that cannot be blended goes to rest at once, whatever the weight.
            channel->write(*channel->rest_value(), root_);
        } else {
            channel->write(mix(channel->nearest(channel->entry(), channel->rest()), channel->rest(), weight));
        }
    }
    // Once at rest these channels are let go, and other code may change them. It takes a weight of
    // exactly 1.
    if (weight == 1) returning_.clear();

    for (Binding::Target& target : binding.targets) {
        if (!target.channel->alive()) continue;
        if (target.channel->axes() == 0) {
            pose_steps(target, time);
        } else {
            pose_numbers(target, time, weight);
        }
    }
}

void Rig::pose_numbers(const Binding::Target& target, float time, float weight) const {
    Channel& channel = *target.channel;
    Vec4 value = channel.entry();
    unsigned keyed_axes = 0;
    for (const Binding::Track& track : target.tracks) {
        const unsigned axes = track.axis < 0 ? 0xfu : 1u << track.axis;
        const float own_time = time - track.clip_track->start;
        // Until it starts, a track holds its first pose, unless an earlier one is in charge.
        if (own_time < 0 && (keyed_axes & axes)) continue;
        // The value so far is passed in, so a track without a key at 0 sets out from the pose of
        // the track before it.
        copy_axis(value, evaluate(track, channel, value, std::max(own_time, 0.0f)), track.axis);
        keyed_axes |= axes;
    }
    if (keyed_axes != 0xf) {
        // Axes without a track go to rest when restoring. Otherwise they take the field's present
        // value, which leaves changes by other code alone.
        const Vec4 unkeyed = restoring_ ? channel.rest() : channel.read();
        for (int axis = 0; axis < 4; ++axis) {
            if (!(keyed_axes & 1u << axis)) value[axis] = unkeyed[axis];
        }
    }
    channel.write(mix(channel.nearest(channel.entry(), value), value, weight));
}

void Rig::pose_steps(Binding::Target& target, float time) const {
    const AnimationClip::Key* latest = nullptr;
    for (const Binding::Track& track : target.tracks) {
        for (const AnimationClip::Key& key : track.clip_track->keys) {
            if (track.clip_track->start + key.time <= time) latest = &key;
        }
    }
    // A key is written once, when it becomes the latest, so other code may change the field until
    // the next. Going back to before the first key writes nothing but forgets the key, so it is
    // written again when passed.
    if (std::exchange(target.shown, latest) != latest && latest) target.channel->write(latest->value, root_);
}

}  // namespace engine::detail
