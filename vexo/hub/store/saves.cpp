#include <algorithm>

#include "engine/base/base64.h"
#include "engine/base/files.h"
#include "engine/scene/component.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"

namespace vexo {

bool Saves::store_save_game(const std::string& save_game, float completion_percentage, bool do_upload,
                            OnResult on_upload_completion) {
    return store_save_game(user_.logged_user_guid(), Dates::get_now_date(), completion_percentage, save_game, do_upload,
                           std::move(on_upload_completion));
}

bool Saves::store_save_game(const std::string& user_guid, const std::string& save_date, float completion_percentage,
                            const std::string& save_game, bool do_upload, OnResult on_upload_completion) {
    const std::string payload = fields_.compression
                                    ? base64_encode_bytes(zun::UtilityFunctions::Compress(engine::bytes_of(save_game)))
                                    : base64_encode(save_game);
    return store_save_game(
        user_guid, {save_date, payload, completion_percentage, settings_.get_sfx_on(), settings_.get_music_on()},
        do_upload, std::move(on_upload_completion));
}

bool Saves::store_save_game(const std::string& user_guid, const REST_Save_Game& record, bool do_upload,
                            OnResult on_upload_completion) {
    const bool sound = decode_save(record).has_value();
    if (!sound) engine::log_error("not storing a save of user {}: it could not be read back", user_guid);
    return store_decoded_save(user_guid, record, sound, do_upload, std::move(on_upload_completion));
}

bool Saves::store_decoded_save(const std::string& user_guid, const REST_Save_Game& record, bool sound, bool do_upload,
                               OnResult on_upload_completion) {
    const std::string path = paths_.compute_save_game_path(user_guid, record.savetime);
    if (!sound || !paths_.write_user_file(user_guid, path, to_json(record))) {
        if (do_upload && on_upload_completion) on_upload_completion(false);
        return false;
    }
    remove_saves_but(user_guid, path);
    if (do_upload) owner_.start_routine(upload_save_game(user_guid, record, std::move(on_upload_completion)));
    return true;
}

void Saves::remove_older_saves(const std::string& user_guid) const {
    const std::string kept = save_game_path(user_guid);
    if (!kept.empty()) remove_saves_but(user_guid, kept);
}

void Saves::remove_saves_but(const std::string& user_guid, const std::string& kept) const {
    for (const std::string& other : Paths::files_of(paths_.save_game_folder(user_guid))) {
        if (other != kept) engine::remove_path(other);
    }
}

std::optional<std::string> Saves::decode_save(const REST_Save_Game& record) const {
    auto bytes = base64_decode_bytes(record.payload);
    if (!is_date(record.savetime) || !bytes || bytes->empty()) return std::nullopt;
    try {
        if (fields_.compression) bytes = zun::UtilityFunctions::Decompress(*bytes);
    } catch (const zun::InvalidData&) {
        return std::nullopt;
    }
    return std::string(engine::text_of(*bytes));
}

std::string Saves::find_save(const std::string& user, REST_Save_Game& record, std::string& save_game) const {
    // A pipe or a device where a save should be is refused and set aside like a save that cannot be read, and not
    // passed over without a word.
    const std::string folder = paths_.save_game_folder(user);
    Paths::Texts names = engine::list_files_and_strays(folder);
    std::ranges::reverse(names);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        const auto stored = from_json<REST_Save_Game>(engine::read_text(path).value_or(""));
        if (auto text = stored ? decode_save(*stored) : std::nullopt) {
            record = *stored;
            save_game = std::move(*text);
            return path;
        }
        set_aside(path, paths_.user_folder(user) + "/savegame_unreadable", "the save");
    }
    record = {.sfxOn = true, .musicOn = true};
    return {};
}

std::optional<std::string> Saves::read_save_game() {
    REST_Save_Game record;
    auto save_game = read_save_game(user_.logged_user_guid(), record);
    settings_.restore_sound(record.musicOn, record.sfxOn);
    return save_game;
}

std::optional<std::string> Saves::read_save_game(const std::string& user_guid, REST_Save_Game& record) const {
    std::string save_game;
    if (find_save(user_guid, record, save_game).empty()) return std::nullopt;
    return save_game;
}

std::string Saves::save_game_path(const std::string& user) const {
    REST_Save_Game record;
    std::string save_game;
    return find_save(user, record, save_game);
}

std::string Saves::get_current_save_date(const std::string& user) const { return file_stem(save_game_path(user)); }

float Saves::get_current_completion_percentage(const std::string& user_guid) const {
    REST_Save_Game record;
    read_save_game(user_guid, record);
    return record.completionPercentage;
}

engine::Routine Saves::upload_save_game(std::string user_guid, REST_Save_Game record, OnResult on_upload_completion) {
    const engine::Slot<bool> success{false};
    if (kws_.may_send_data()) co_await rest_calls_.rest_upload_save_game(user_guid, std::move(record), success);
    if (on_upload_completion) on_upload_completion(*success);
}

engine::Routine Saves::upload_save_game(std::string user_guid, std::string save_date, float completion_percentage,
                                        std::string save_game, OnResult on_upload_completion) {
    const engine::Slot<bool> success{false};
    if (kws_.may_send_data())
        co_await rest_calls_.rest_upload_save_game(user_guid, save_date, completion_percentage, save_game, success);
    if (on_upload_completion) on_upload_completion(*success);
}

std::string Saves::base64_encode(const std::string& text) { return engine::base64_encode(text); }
std::string Saves::base64_encode_bytes(engine::ByteView bytes) { return engine::base64_encode(bytes); }
std::optional<engine::Bytes> Saves::base64_decode_bytes(const std::string& text) { return engine::base64_decode(text); }

std::optional<std::string> Saves::base64_decode(const std::string& text) {
    const auto bytes = engine::base64_decode(text);
    return bytes ? std::optional<std::string>(engine::text_of(*bytes)) : std::nullopt;
}

}  // namespace vexo
