#pragma once

#include <string>

#include "engine/scene/component.h"
#include "morlinx/core/time/chronos.h"

namespace zun {

/// Fades in from white when it is created, and on request out to white and on to another scene. The fade is shared by
/// all faders; each loads at most one scene.
///
///     SceneFader: {fade_time: 1}
class SceneFader : public engine::Component {
public:
    static inline std::string scene_to_go;
    static inline Chronos timer;
    static inline float _fade_time = 2;      ///< The `fade_time` of the fader created last.
    static inline float fade_direction = 1;  ///< 1 is out, towards white; -1 is in.

    float fade_time = 2;  ///< Seconds of game time.
    bool do_chg = false;
    bool is_changing_scene = false;

    static void describe(engine::Describe<SceneFader>& type);

    /// Fades out over `t` seconds (negative: the default) and loads the scene. An empty name fades in instead.
    static void Goto(std::string scname, float t = -1);

private:
    void on_create() override;
    void on_start() override;
    void update() override;

    static inline bool fade_in_unfinished_ = false;
};

}  // namespace zun
