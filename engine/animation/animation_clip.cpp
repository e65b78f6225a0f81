/*
 * Turns written data into an AnimationClip. A clip's file references are expanded first; then come
 * the clips that it includes, its own tracks and its events, each of which may lengthen it, and
 * last the settings that need the final length. Includes recurse through parse_clip and file
 * references through expand, each with a depth count that turns a cycle into an error.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/base/yaml.h"
#include "engine/scene/codec.h"

namespace engine {

namespace {

using Key = AnimationClip::Key;

/// The keys of a state that are no tracks. The animator reads the last four.
constexpr std::array<std::string_view, 9> setting_names{"length", "loop", "ease",  "events",    "include",
                                                        "next",   "when", "blend", "behaviours"};

constexpr int max_file_depth = 16;

std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

float number_or(const Value& value, float fallback) { return value.is_none() ? fallback : value.as_float(); }

Ease ease_or(const Value& value, Ease fallback) { return value.is_none() ? fallback : decode<Ease>(value); }

// For a single value the span points at the argument itself, so that value must outlive the span.
std::span<const Value> one_or_many(const Value& value) {
    return value.is_list() || value.is_none() ? value.items() : std::span(&value, 1);
}

/// Reads "0.35" or "0.35 spring".
Key parse_key(const Value::Entry& entry, Ease ease) {
    Key key{0, ease, entry.value};
    const char* end = entry.key.data() + entry.key.size();
    const auto [rest, error] = std::from_chars(entry.key.data(), end, key.time);
    // The negated test also refuses "nan", which from_chars reads as a number and which would
    // upset the sort by time.
    if (error != std::errc() || !(key.time >= 0)) {
        entry.value.fail(fmt::format("'{}' is no time; write seconds, as in 0.3 or 0.3 spring", entry.key));
    }
    // "0.35 spring" leaves " spring" after the number, trimmed to "spring"; "0.35" leaves nothing,
    // and the key keeps the ease passed in.
    const std::string_view ease_name = trimmed({rest, end});
    if (!ease_name.empty()) key.ease = decode<Ease>(Value(ease_name).with_source(entry.value.source()));
    return key;
}

std::vector<Key> parse_keys(const Value& data, Ease ease) {
    // A plain value is a track with one key at time 0. In a map, the ease of a key goes before
    // that of the track, which goes before that of the clip.
    if (!data.is_map()) return {{0, ease, data}};
    ease = ease_or(data["ease"], ease);
    std::vector<Key> keys;
    for (const Value::Entry& entry : data.entries()) {
        if (entry.key != "ease") keys.push_back(parse_key(entry, ease));
    }
    if (keys.empty()) data.fail("a track needs a key, as in {0.3: 1}");
    // add_tracks takes the last key as the latest. Keys of equal time stay in the order written.
    std::ranges::stable_sort(keys, {}, &Key::time);
    return keys;
}

/// One track for each object that `target` lists.
void add_tracks(AnimationClip& clip, std::string_view target, const Value& data, Ease ease) {
    AnimationClip::Track track;
    track.relative = target.ends_with('+');
    if (track.relative) target.remove_suffix(1);
    // "Left, Right:position.y+" becomes the relative field "position.y" on "Left" and on "Right".
    // Without a colon, npos + 1 wraps to 0 and the whole target is the field.
    const std::size_t colon = target.rfind(':');
    std::string_view objects = colon == target.npos ? "" : target.substr(0, colon);
    track.field = target.substr(colon + 1);
    track.keys = parse_keys(data, ease);
    track.source = data.source();
    clip.length = std::max(clip.length, track.keys.back().time);

    // The body runs once even for an empty list, which gives the track of the animator's own
    // object.
    do {
        const std::size_t comma = objects.find(',');
        track.object = trimmed(objects.substr(0, comma));
        clip.tracks.push_back(track);
        objects = comma == objects.npos ? "" : objects.substr(comma + 1);
    } while (!objects.empty());
}

void add_clip(AnimationClip& clip, const AnimationClip& part, const std::string& object, float start) {
    for (AnimationClip::Track track : part.tracks) {
        // Under "Left", a track of "Eye" moves to "Left/Eye", and one without an object to "Left"
        // itself.
        if (!object.empty()) track.object = track.object.empty() ? object : object + "/" + track.object;
        // Added rather than set, since a part that has includes of its own brings tracks that
        // already start late. Cues have no such offset, so their times are shifted instead.
        track.start += start;
        clip.tracks.push_back(std::move(track));
    }
    for (const AnimationClip::Cue& cue : part.cues) clip.cues.push_back({cue.time + start, cue.calls});
    clip.length = std::max(clip.length, start + part.length);
}

AnimationClip parse_clip(const Value& written, int depth);

void add_included(AnimationClip& clip, const Value& include, int depth) {
    include.allow_keys({"clip", "on", "at", "every"});
    // Parsed once and then copied for each object. The part's own loop setting is not carried
    // over.
    const AnimationClip part = parse_clip(include.at("clip"), depth + 1);
    float start = number_or(include["at"], 0);
    if (include["on"].is_none()) return add_clip(clip, part, "", start);
    for (const Value& object : one_or_many(include["on"])) {
        add_clip(clip, part, object.as_text(), start);
        // With `at` 0.2 and `every` 0.1, three objects start at 0.2, 0.3 and 0.4 seconds.
        start += number_or(include["every"], 0);
    }
}

AnimationClip::Loop parse_loop(const Value& data) {
    if (data.is_text()) return decode<AnimationClip::Loop>(data);
    return !data.is_none() && data.as_bool() ? AnimationClip::Loop::repeat : AnimationClip::Loop::once;
}

AnimationClip parse_clip(const Value& written, int depth) {
    if (depth > max_file_depth) written.fail("this clip includes itself");
    const Value data = expand_animation_file(written);
    AnimationClip clip;
    for (const Value& include : one_or_many(data["include"])) add_included(clip, include, depth);

    const Ease ease = ease_or(data["ease"], Ease::smooth);
    for (const auto& [target, keys] : data.entries()) {
        if (std::ranges::find(setting_names, target) == setting_names.end()) add_tracks(clip, target, keys, ease);
    }
    for (const Value::Entry& event : data["events"].entries()) {
        // The end is known only once the length is settled below.
        if (event.key == "end") continue;
        clip.cues.push_back({parse_key(event, ease).time, event.value});
        clip.length = std::max(clip.length, clip.cues.back().time);
    }
    // A written length wins over the computed one, even when it is shorter.
    clip.length = number_or(data["length"], clip.length);
    if (const Value* calls = data["events"].find("end")) clip.cues.push_back({clip.length, *calls});
    // Being added last, the end's calls come after other cues of the same time.
    std::ranges::stable_sort(clip.cues, {}, &AnimationClip::Cue::time);
    // A clip without length stays at `once`, so that a looping state has no period of zero to
    // divide by.
    if (clip.length > 0) clip.loop = parse_loop(data["loop"]);
    return clip;
}

Value expand(const Value& data, int depth) {
    // A `use` costs two levels, one for the file's name and one for its contents, so a chain of
    // eight files still passes and a ninth fails.
    if (depth > max_file_depth) data.fail("this animation file uses itself");
    if (data.is_text()) return expand(content_yaml(data.as_text() + ".yaml", data.source()), depth + 1);
    const Value* file = data.find("use");
    if (!file) return data;
    std::vector<Value::Entry> own(data.entries().begin(), data.entries().end());
    // Dropped so that parse_clip does not take `use` for the target of a track.
    std::erase_if(own, [](const Value::Entry& entry) { return entry.key == "use"; });
    return merged(expand(*file, depth + 1), Value::map(std::move(own)).with_source(data.source()));
}

}  // namespace

AnimationClip AnimationClip::parse(std::string name, const Value& data) {
    AnimationClip clip = parse_clip(data, 0);
    clip.name = std::move(name);
    return clip;
}

Value expand_animation_file(const Value& data) { return expand(data, 0); }

}  // namespace engine
