#pragma once

// Holds Sound3D and Sounds.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "morlinx/core/containers/serializable_dictionary.h"
#include "morlinx/core/maths/randoms.h"
#include "morlinx/core/scene/singleton.h"

namespace zun {

/// Marks an audio source that Sounds uses in 3D.
class Sound3D : public engine::Component {
public:
    engine::Ref<engine::Object> linkto;

private:
    void on_start() override { linkto = {}; }
};

/// Plays named sounds on two small pools of sources, one flat and one placed in the world. When a pool is used up,
/// its first source is cut off.
///
/// Whatever cannot be played gives an empty handle: an unknown name or index, and anything before the manager starts.
///
///     Sounds:
///       clips: {chime: sounds/effects/Chime}
///       sounds:
///         select: {clips: [sounds/effects/Tick1, sounds/effects/Tick2], pitch: [-0.1, 0.1]}
class Sounds : public Singleton<Sounds> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Ref<engine::AudioSource>;
    using Sources = std::vector<Source>;

    /// A choice of clips, each played a little differently every time.
    struct Sound {
        /// Ways to choose the clip, beside giving its index.
        enum class Mode { RANDOM = -1000, NEXT = -100, PREV = -200 };

        std::string Name;
        std::vector<Clip> clips;
        engine::Vec2 pitch;         ///< The range of what is added to a pitch of 1.
        engine::Vec2 volume{1, 1};  ///< The range of the volume, before `volumeScale`.
        int loops = 0;              ///< Anything but 0 loops.
        float volumeScale = 1;
        int index = 0;  ///< The clip that NEXT and PREV take next.

        static void describe(engine::Describe<Sound>& type);

        /// `inx` is a clip's index or a Mode. False when there are no clips.
        bool Play(engine::AudioSource& source, int inx, bool loop);
        bool Play(engine::AudioSource& source, Mode mode, bool loop) {
            return Play(source, static_cast<int>(mode), loop);
        }

    private:
        int choose_clip(int inx, Randoms& rnd);
    };

    class ClipsDictionary : public SerializableDictionary<std::string, Clip> {};
    class SoundsDictionary : public SerializableDictionary<std::string, Sound> {};

    static constexpr int HEADER_SIZE = 44;  ///< Bytes before the samples of a WAV file.

    Randoms rnd{276534};
    ClipsDictionary clips;
    SoundsDictionary sounds;
    int sources_2d_num = 6;
    int sources_3d_num = 4;
    Sources sources_2d, sources_3d;
    std::array<Source, 2> tracks;  ///< Reserved for music.
    Sources free_2d, free_3d;      ///< Stacks, their tops at the back.
    int Priority = 128;
    float ReverbZoneMix = 1;
    float SpatialBlend3D = 1;
    float DopplerLevel = 1;
    float minDistance3D = 1, maxDistance3D = 500;
    int cur_2d = -1, cur_3d = -1;  ///< The sources last looked at for recycling.

    static void describe(engine::Describe<Sounds>& type);

    /// In 3D on `attachto`, or flat without one.
    static Source Play(std::string_view n, engine::Ref<engine::Object> attachto = {});
    /// Indices count the table as it was at the last RefreshClipsIndices.
    static Source Play(int n);
    static Source Play(Sound S);
    static Source Play3D(int n, engine::Ref<engine::Object> attachto);
    /// Uses a source that the target has, or else hangs one from the pool under it.
    static Source Play3D(Sound S, engine::Ref<engine::Object> attachto);
    /// False when nothing under the target has played in 3D.
    static bool Stop3D(engine::Ref<engine::Object> attachto);

    /// Flat, at whatever pitch and volume the source last had.
    static Source PlayClip(Clip clip, bool loop = false);
    static Source PlayClip(std::string_view n, bool loop = false);
    static Source PlayClip(int n, bool loop = false);

    /// Reserves the two tracks from the free sources and returns the first. Playing on it is left to the caller.
    static Source PlayMusic(const Clip& clip, bool loop = true);

    /// Named after the file, with its extension. Null when it cannot be decoded.
    static Clip LoadClip(const std::string& path);
    /// Writes 16-bit PCM, adding ".wav" to a name without it. A failure to write throws a FileError.
    static bool SaveClip(std::string filename, const engine::AudioClip& clip);

    /// From the first frame that is louder than `min` up to the last one, which is left out. Null when that is nothing.
    static Clip TrimSilence(const engine::AudioClip& clip, float min);
    /// `_3D` and `stream` have no effect: every clip can be placed, and is held in memory.
    static Clip TrimSilence(std::span<const float> samples, float min, int channels, int hz, bool _3D = false,
                            bool stream = false);

    bool ContainsSound(std::string_view name) const { return sounds.contains(std::string(name)); }
    /// Throws std::invalid_argument for a name that is taken.
    void AddSound(const std::string& name, Clip clip);
    void RefreshClipsIndices();

    /// Resets each source, and fills `stack` with them when there is one.
    void ResetAudioSources(const Sources& sources, Sources* stack = nullptr);
    void ResetSource(engine::AudioSource& source);
    void SetParams3dAudio(engine::AudioSource& source) const;

private:
    /// The instance, once it can play.
    static engine::Ref<Sounds> ready();

    void on_start() override;
    void fixed_update() override;

    engine::Object& holder(const std::string& name);
    Source add_2d_source();
    Source add_3d_source(std::size_t index);
    void replace_lost_3d_sources();
    Source source_of(engine::Object& target);

    bool started_ = false;
};

}  // namespace zun
