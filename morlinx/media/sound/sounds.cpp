/*
 * Plays sounds by name, by number or from a clip, on two pools of audio sources: flat ones that
 * stay on one holder, and spatial ones that are moved under the object they play for. A request
 * takes a source from the pool's free stack, and fixed_update returns it there some time after it
 * has finished. A source's clip also serves as the mark that it is in use. Until on_start has
 * filled the pools, play requests return an empty source.
 */
#include "morlinx/media/sound/sounds.h"

#include "engine/scene/describe.h"
#include "morlinx/core/scene/transform_extensions.h"

namespace zun {

using engine::AudioSource;
using engine::Object;
using engine::Ref;

namespace {

Sounds::Source pop(Sounds::Sources& stack) {
    if (stack.empty()) return {};
    const Sounds::Source top = stack.back();
    stack.pop_back();
    return top;
}

Sounds::Source take(Sounds::Sources& free, const Sounds::Sources& pool) {
    // With nothing free, the pool's first source is taken over and whatever it plays is cut off,
    // so the new sound is still heard. An empty pool yields nothing.
    return free.empty() && !pool.empty() ? pool.front() : pop(free);
}

/// Looks at one source a call, from the last to the first, and frees it if it has finished.
void recycle_next(const Sounds::Sources& pool, Sounds::Sources& free, int& cursor) {
    if (pool.empty()) return;
    // The cursor goes round the pool, so among 8 sources each is looked at once in 8 calls.
    if (--cursor < 0) cursor = static_cast<int>(pool.size()) - 1;
    const Sounds::Source& source = pool[cursor];
    // A source without a clip is not in use and may already be on the stack. Pushing it twice
    // would give it to two sounds at once.
    if (!source || !source->clip || source->playing()) return;
    source->loop = false;
    source->clip = nullptr;
    free.push_back(source);
}

Sounds::Source play_on(Sounds::Source source, Sounds::Sound& sound) {
    if (source) sound.Play(*source, Sounds::Sound::Mode::RANDOM, sound.loops != 0);
    return source;
}

template <class Table>
const typename Table::mapped_type* entry_named(const Table& table, std::string_view name) {
    const auto found = table.find(std::string(name));
    return name.empty() || found == table.end() ? nullptr : &found->second;
}

template <class Table>
const typename Table::mapped_type* entry_at(const Table& table, int index) {
    // The list of values may be absent, and then no index finds anything.
    return table.m_values && index >= 0 && index < std::ssize(*table.m_values) ? &table.GetValue(index) : nullptr;
}

}  // namespace

ENGINE_TYPE(Sound3D);

void Sounds::Sound::describe(engine::Describe<Sound>& type) {
    type.field("Name", &Sound::Name);
    type.field("clips", &Sound::clips);
    type.field("pitch", &Sound::pitch);
    type.field("volume", &Sound::volume);
    type.field("loops", &Sound::loops);
    type.field("volumeScale", &Sound::volumeScale);
}

int Sounds::Sound::choose_clip(int inx, Randoms& rnd) {
    const int count = static_cast<int>(clips.size());
    // An index past the end falls back to the first clip. Negative values get through to the
    // switch below, where they are read as modes.
    if (count < 2 || inx >= count) return 0;
    if (inx >= 0) return inx;

    const int current = index >= 0 && index < count ? index : 0;
    switch (static_cast<Mode>(inx)) {
    case Mode::RANDOM: return rnd.Next(0, count - 1);
    // The current clip is the one played, and the index moves on for the next call: with three
    // clips, index 2 plays clip 2 and becomes 0.
    case Mode::NEXT: index = (current + 1) % count; return current;
    // Adding count - 1 goes back one step without a negative remainder: with three clips, index 0
    // becomes 2.
    case Mode::PREV: index = (current + count - 1) % count; return current;
    default: return 0;
    }
}

bool Sounds::Sound::Play(AudioSource& source, int inx, bool loop) {
    if (clips.empty()) return false;
    Randoms& rnd = instance()->rnd;
    source.clip = clips[choose_clip(inx, rnd)];
    source.loop = loop;
    // The pitch range is an offset from 1, so -0.1 to 0.1 gives 0.9 to 1.1. The volume range is
    // multiplied: 0.5 to 1 with a scale of 0.8 gives 0.4 to 0.8.
    source.pitch = 1 + rnd.Next(pitch.x, pitch.y);
    source.volume = volumeScale * rnd.Next(volume.x, volume.y);
    source.play();
    return true;
}

void Sounds::describe(engine::Describe<Sounds>& type) {
    type.field("clips", &Sounds::clips);
    type.field("sounds", &Sounds::sounds);
    type.field("sources_2d_num", &Sounds::sources_2d_num);
    type.field("sources_3d_num", &Sounds::sources_3d_num);
    type.field("Priority", &Sounds::Priority);
    type.field("ReverbZoneMix", &Sounds::ReverbZoneMix);
    type.field("SpatialBlend3D", &Sounds::SpatialBlend3D);
    type.field("DopplerLevel", &Sounds::DopplerLevel);
    type.field("minDistance3D", &Sounds::minDistance3D);
    type.field("maxDistance3D", &Sounds::maxDistance3D);
}
ENGINE_TYPE(Sounds);

Ref<Sounds> Sounds::ready() {
    const Ref<Sounds> self = instance();
    return self && self->started_ ? self : Ref<Sounds>();
}

Sounds::Source Sounds::Play(std::string_view n, Ref<Object> attachto) {
    const auto self = ready();
    const Sound* sound = self ? entry_named(self->sounds, n) : nullptr;
    if (!sound) return {};
    return attachto ? Play3D(*sound, attachto) : Play(*sound);
}

Sounds::Source Sounds::Play(int n) {
    const auto self = ready();
    const Sound* sound = self ? entry_at(self->sounds, n) : nullptr;
    return sound ? Play(*sound) : Source();
}

// The sound is taken by value, so what playing changes in it does not reach the table.
Sounds::Source Sounds::Play(Sound S) {
    const auto self = ready();
    return self ? play_on(take(self->free_2d, self->sources_2d), S) : Source();
}

Sounds::Source Sounds::Play3D(int n, Ref<Object> attachto) {
    const auto self = ready();
    const Sound* sound = self ? entry_at(self->sounds, n) : nullptr;
    return sound ? Play3D(*sound, attachto) : Source();
}

Sounds::Source Sounds::Play3D(Sound S, Ref<Object> attachto) {
    const auto self = ready();
    if (!self) return {};
    // A source already below the target is used again, so a second sound on the same target
    // replaces the first and takes nothing from the pool.
    if (const Source own = attachto ? self->source_of(*attachto) : Source()) return play_on(own, S);

    self->replace_lost_3d_sources();
    const Source pooled = take(self->free_3d, self->sources_3d);
    if (!pooled) return {};
    // Clearing the pose and then keeping it as the local one puts the source right on its new
    // target.
    TransformExtensions::Identity(pooled->object());
    pooled->object().set_parent(attachto, engine::Keep::local_pose);
    return play_on(pooled, S);
}

Sounds::Source Sounds::source_of(Object& target) {
    // Without a marker, the target's own audio source is adopted: it is marked, so that Stop3D can
    // find it, and given the shared 3D settings.
    const auto marker = target.get_in_children<Sound3D>();
    const Source source = marker ? marker->object().get<AudioSource>() : target.get_in_children<AudioSource>();
    if (!source) return {};
    if (!marker) source->object().add<Sound3D>();
    SetParams3dAudio(*source);
    // A pooled source stays with its last target after it is freed, and must not be handed out while it plays here.
    std::erase(free_3d, source);
    return source;
}

bool Sounds::Stop3D(Ref<Object> attachto) {
    const auto marker = attachto ? attachto->get_in_children<Sound3D>() : Ref<Sound3D>();
    if (!marker) return false;
    if (const Source source = marker->object().get<AudioSource>()) source->stop();
    // True says that a marked object was found, even if nothing was playing. The source keeps its
    // clip, by which recycle_next later knows a pooled one has to be freed.
    return true;
}

Sounds::Source Sounds::PlayClip(Clip clip, bool loop) {
    const auto self = ready();
    // The clip is tested before a source is taken, because recycle_next passes over a source that
    // has no clip.
    const Source source = self && clip ? take(self->free_2d, self->sources_2d) : Source();
    if (!source) return {};
    source->clip = std::move(clip);
    source->loop = loop;
    source->play();
    return source;
}

Sounds::Source Sounds::PlayClip(std::string_view n, bool loop) {
    const auto self = ready();
    const Clip* clip = self ? entry_named(self->clips, n) : nullptr;
    return clip ? PlayClip(*clip, loop) : Source();
}

Sounds::Source Sounds::PlayClip(int n, bool loop) {
    const auto self = ready();
    const Clip* clip = self ? entry_at(self->clips, n) : nullptr;
    return clip ? PlayClip(*clip, loop) : Source();
}

Sounds::Source Sounds::PlayMusic(const Clip& /*clip*/, bool /*loop*/) {
    const auto self = ready();
    if (!self) return {};
    for (Source& track : self->tracks) {
        if (!track) track = pop(self->free_2d);
    }
    return self->tracks[0];
}

void Sounds::AddSound(const std::string& name, Clip clip) {
    if (sounds.contains(name)) throw std::invalid_argument(fmt::format("there is already a sound named {}", name));
    sounds[name] = {.Name = name, .clips = {std::move(clip)}};
}

void Sounds::RefreshClipsIndices() {
    clips.OnBeforeSerialize();
    sounds.OnBeforeSerialize();
}

void Sounds::ResetAudioSources(const Sources& sources, Sources* stack) {
    for (const Source& source : sources) ResetSource(*source);
    // Each source has just been stopped and has lost its clip, so the whole pool counts as free.
    if (stack) *stack = sources;
}

void Sounds::ResetSource(AudioSource& source) {
    source.stop();
    source.loop = false;
    source.play_on_enable = false;
    source.clip = nullptr;
    source.pitch = 1;
}

void Sounds::SetParams3dAudio(AudioSource& source) const {
    source.priority = Priority;
    source.reverb_zone_mix = ReverbZoneMix;
    source.spatial_blend = SpatialBlend3D;
    source.doppler_level = DopplerLevel;
    source.rolloff = AudioSource::Rolloff::linear;
    source.min_distance = minDistance3D;
    source.max_distance = maxDistance3D;
}

void Sounds::on_start() {
    Singleton::on_start();

    // Sources already on the holder are used first and only the shortfall is added; a surplus is
    // kept.
    sources_2d = holder("audio_2D").get_all<AudioSource>();
    while (std::ssize(sources_2d) < sources_2d_num) sources_2d.push_back(add_2d_source());

    Object& holder_3d = holder("audio_3D");
    sources_3d = holder_3d.get_all<AudioSource>();
    if (std::ssize(sources_3d) < sources_3d_num) {
        for (auto i = std::ssize(sources_3d); i < sources_3d_num; ++i) add_3d_source(i);
        // add_3d_source does not touch the list, and puts each source on a child of the holder, so
        // the list is collected again.
        sources_3d = holder_3d.get_all_in_children<AudioSource>();
    }

    ResetAudioSources(sources_2d, &free_2d);
    ResetAudioSources(sources_3d, &free_3d);
    RefreshClipsIndices();
    // Set last, because from here on ready() gives out the instance, and the pools must be filled
    // by then.
    started_ = true;
}

void Sounds::fixed_update() {
    replace_lost_3d_sources();
    recycle_next(sources_2d, free_2d, cur_2d);
    recycle_next(sources_3d, free_3d, cur_3d);
}

Object& Sounds::holder(const std::string& name) {
    const Ref<Object> existing = object().find(name);
    return existing ? *existing : *engine::create_object(name, object());
}

Sounds::Source Sounds::add_2d_source() {
    const Source source = holder("audio_2D").add<AudioSource>();
    source->priority = Priority;
    source->reverb_zone_mix = ReverbZoneMix;
    source->spatial_blend = 0;
    return source;
}

Sounds::Source Sounds::add_3d_source(std::size_t index) {
    const Ref<Object> carrier = engine::create_object(fmt::format("source3D_{}", index), holder("audio_3D"));
    const Source source = carrier->add<AudioSource>();
    // The marker moves along with the source, which lets source_of and Stop3D find it below a
    // target.
    carrier->add<Sound3D>();
    SetParams3dAudio(*source);
    return source;
}

/// A pooled source hangs under its last target, and is destroyed with it.
void Sounds::replace_lost_3d_sources() {
    // A lost source may have been on the free stack, and its empty entry has to go before take can
    // hand it out.
    std::erase(free_3d, Source());
    for (std::size_t i = 0; i < sources_3d.size(); ++i) {
        // The new source gets the slot of the lost one, so the pool keeps its size, and it is free
        // at once.
        if (!sources_3d[i]) free_3d.push_back(sources_3d[i] = add_3d_source(i));
    }
}

}  // namespace zun
