#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "vexo/hub/language.h"

namespace vexo {

class LoggedUser;
class Profiles;
class RestCalls;

/// The player's settings: the dominant hand, music, sound effects and language, with the events that the shell and
/// the game bind to them. A change of hand goes into the logged-in child's profile and to the backend, on routines
/// that `owner` runs; player_settings.cpp does the work.
class PlayerSettings {
public:
    enum class Handed { LEFT, RIGHT, COUNT };

    static constexpr std::string_view DEFAULT_LANGUAGE = "en";

    engine::Ref<ITranslator> translator;
    engine::Event<> on_music_enabled, on_music_disabled, on_sfx_enabled, on_sfx_disabled;
    LanguageDropdownEvent init_dropdown;
    LanguageListEvent init_list;
    LanguageChangeEvent on_change_language;
    /// Raised with whether the player is left-handed, by every `set_handed`.
    engine::Event<bool> left_handed_toggle;

    PlayerSettings(LoggedUser& user, Profiles& profiles, RestCalls& rest_calls, engine::Component& owner)
        : user_(user), profiles_(profiles), rest_calls_(rest_calls), owner_(owner) {}
    /// The newest hub's; empty when there is none.
    static engine::Ref<PlayerSettings> instance();

    Handed get_handed() const { return _handed; }
    /// Also stored in the logged user's profile, and sent to the backend.
    void set_handed(Handed handed);
    bool get_music_on() const { return music_on; }
    bool get_sfx_on() const { return sfx_on; }
    void enable_music(bool enable);
    void enable_sfx(bool enable);
    /// As a save game or a new profile sets them: no event is raised.
    void restore_sound(bool music, bool sfx) {
        music_on = music;
        sfx_on = sfx;
    }
    const std::string& get_language() const { return currentLang; }
    /// An empty one takes the English name of the device's language.
    void set_language(std::string lang);
    /// Through `translator`; unchanged without one.
    std::string translate(const std::string& key) const;

private:
    LoggedUser& user_;
    Profiles& profiles_;
    RestCalls& rest_calls_;
    engine::Component& owner_;
    Handed _handed = Handed::RIGHT;
    bool music_on = true, sfx_on = true;
    std::string currentLang{DEFAULT_LANGUAGE};
};

}  // namespace vexo
