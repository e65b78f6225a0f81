#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
class Component;
}

namespace vexo {

class LoggedUser;
class Profiles;
class RestCalls;
struct HubFields;
struct REST_Avatar;

/// The avatars that a child can wear: the list that the backend offers, stored beside the pictures, and until it has
/// offered one, the set that comes with the app.
class Avatars {
public:
    using Texts = std::vector<std::string>;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    Avatars(const HubFields& fields, LoggedUser& user, Profiles& profiles, RestCalls& rest_calls,
            engine::Component& owner)
        : fields_(fields), user_(user), profiles_(profiles), rest_calls_(rest_calls), owner_(owner) {}
    /// The newest hub's. Throws when there is none.
    static Avatars& instance();

    static void initialize_default_avatars_list_if_needed();
    static std::vector<REST_Avatar> load_avatars_list();
    void load_avatars();
    /// `default_avatar_texture` for an unknown one.
    TexturePtr avatar_texture(const std::string& avatar_guid) const;
    /// The logged-in child's.
    TexturePtr avatar_texture() const;
    const Texts& get_all_avatars_guids_reference() const { return avatars_guids; }
    void change_avatar(const std::string& avatar_guid);
    /// Null when the file is missing or is no picture.
    static TexturePtr load_texture(const std::string& full_path, engine::TextureFilter filter,
                                   engine::TextureWrap wrap);
    /// One at a time, for the synchronisation, which spreads them over frames.
    void load_avatar(const REST_Avatar& avatar);
    void clear_avatars();

private:
    const HubFields& fields_;
    LoggedUser& user_;
    Profiles& profiles_;
    RestCalls& rest_calls_;
    engine::Component& owner_;
    Texts avatars_guids;
    std::vector<TexturePtr> avatars_textures;
    std::map<std::string, int> avatars_indexes_by_guid;
};

}  // namespace vexo
