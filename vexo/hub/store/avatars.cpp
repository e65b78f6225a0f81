/*
 * Keeps the avatar pictures in memory and installs the set that comes with the app. That set is
 * unpacked into the data folder, and a marker file records that it succeeded. From then on the
 * stored list names the pictures, and `load_avatar` turns one at a time into a texture. Tokens,
 * textures and the map from token to position are filled and cleared together, since a lookup goes
 * from the map straight into the textures.
 */
#include "vexo/hub/store/avatars.h"
#include "engine/base/files.h"
#include "engine/base/sha1.h"
#include "engine/base/zip.h"
#include "engine/scene/component.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"

namespace vexo {

Avatars::TexturePtr Avatars::avatar_texture() const { return avatar_texture(user_.logged_user_avatar_guid()); }

void Avatars::initialize_default_avatars_list_if_needed() {
    const std::string marker = engine::data_folder() + "/default_avatar_list_initialized";
    if (engine::file_exists(marker)) return;

    const std::string name = "nubo_default_avatars.zip";
    engine::log_info("loading asset '{}'", name);
    const auto archive = engine::read_bytes(engine::content_path(name)).value_or(engine::Bytes{});
    engine::log_info("loaded: {} {}", name, archive.size());

    // `extract_zip` works on a path, so the archive is first copied into the data folder; the copy
    // is removed whether or not extraction succeeded.
    const std::string copy = engine::data_folder() + "/" + name;
    engine::log_info("writing zip to '{}'", copy);
    if (!engine::write_file(copy, archive)) return;
    engine::log_info("extracting...");
    const bool extracted = engine::extract_zip(copy, engine::data_folder());
    engine::log_info("deleting...");
    engine::remove_path(copy);
    engine::log_info("deleted");

    REST_Avatars_List list{load_avatars_list()};
    for (REST_Avatar& avatar : list.avatars) {
        // The checksum is taken from the picture on disk. An avatar whose picture cannot be read
        // keeps the one it has in the list.
        if (const auto image = engine::read_bytes(Paths::get_avatar_path(avatar.avatartoken)))
            avatar.sha1 = engine::sha1_hex(*image);
    }
    // The marker is written last, and `||` stops at the first failure. Without a marker the next
    // call repeats the whole installation.
    if (!extracted || !engine::write_file(Paths::get_avatars_list_path(), to_json(list)) ||
        !engine::write_file(marker, "")) {
        engine::log_error("the default avatars will be installed again at the next start");
    }
}

std::vector<REST_Avatar> Avatars::load_avatars_list() {
    std::vector<REST_Avatar> avatars;
    list_from_json(engine::read_text(Paths::get_avatars_list_path()).value_or(""), "avatars", avatars);
    return avatars;
}

void Avatars::load_avatars() {
    clear_avatars();
    for (const REST_Avatar& avatar : load_avatars_list()) load_avatar(avatar);
}

void Avatars::clear_avatars() {
    avatars_guids.clear();
    avatars_textures.clear();
    avatars_indexes_by_guid.clear();
}

void Avatars::load_avatar(const REST_Avatar& avatar) {
    auto texture = load_texture(Paths::get_avatar_path(avatar.avatartoken), engine::TextureFilter::linear,
                                engine::TextureWrap::clamp);
    // A picture that cannot be loaded is left out of all three containers, so positions count
    // loaded avatars only: if the second of three fails, the third gets position 1.
    if (!texture) return;
    // The size before `push_back` is the position that the new token takes.
    avatars_indexes_by_guid[avatar.avatartoken] = static_cast<int>(avatars_guids.size());
    avatars_guids.push_back(avatar.avatartoken);
    avatars_textures.push_back(std::move(texture));
}

Avatars::TexturePtr Avatars::avatar_texture(const std::string& avatar_guid) const {
    const auto found = avatars_indexes_by_guid.find(avatar_guid);
    return found == avatars_indexes_by_guid.end() ? fields_.default_avatar_texture : avatars_textures[found->second];
}

void Avatars::change_avatar(const std::string& avatar_guid) {
    if (!LoggedUser::UserLoggedIn()) return;
    // The record changes before it is stored, or the profile would be saved with the old avatar.
    user_.set_avatar_guid(avatar_guid);
    profiles_.store_logged_user();
    owner_.start_routine(rest_calls_.rest_user_change_avatar(user_.logged_user_guid(), avatar_guid));
}

Avatars::TexturePtr Avatars::load_texture(const std::string& full_path, engine::TextureFilter filter,
                                          engine::TextureWrap wrap) {
    const auto image = engine::Image::read(full_path);
    if (!image) return nullptr;
    auto texture = std::make_shared<engine::Texture>(*image, true);
    texture->filter = filter;
    texture->wrap = wrap;
    return texture;
}

}  // namespace vexo
