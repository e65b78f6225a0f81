/*
 * Sends the game's records to the backend and fetches them: savegames, play sessions, gallery
 * pictures, challenges and skill events. Each routine builds a query, waits for the reply, nearly
 * always by way of call_with_consent(), and writes what it learned into the caller's slots.
 * Uploads that report an Upload let upload_result() sort the reply into accepted, refused, or
 * failed and worth another try. Routines take their strings by value, because a coroutine keeps
 * running after the caller's arguments are gone.
 */
#include <algorithm>

#include "engine/base/files.h"
#include "engine/scene/background.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/replies.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/player_settings.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"

namespace vexo {
namespace {

using engine::WebResponse;

/// The backend answers 404 when it has no challenges, or no reactions, for the child.
template <class Record>
bool read_challenge_list(const WebResponse& reply, std::vector<Record>& records) {
    // Such a 404 counts as success and not as an error, so callers see it as a read that brought
    // no records.
    return list_in(reply, "challenges", records) != Listing::failed || status_in_body(reply) == 404;
}

/// Only a refusal of the record itself would be the same at every try. A server error, a session that has run out or a
/// request to slow down says nothing about the record, and it may well go through later. Nor does an answer that does
/// not say that the record was `taken`: it stays for the next try, which the backend answers as it did this one if it
/// took it after all.
Upload upload_result(const WebResponse& reply, bool taken) {
    // A network failure is sorted out first, as it has no HTTP status to judge. After that, a
    // reply without an HTTP error that lacks the confirmation gives `failed`, and so do 429 and
    // 503, while 400 or 404 gives `refused`.
    if (reply.network_failure()) return Upload::network_failure;
    if (!reply.http_failure()) return taken ? Upload::accepted : Upload::failed;
    constexpr int not_about_the_record[] = {401, 403, 408, 429};
    const bool refusal =
        reply.status < 500 && std::ranges::find(not_about_the_record, reply.status) == std::end(not_about_the_record);
    return refusal ? Upload::refused : Upload::failed;
}

}  // namespace

// Leaves one of three results: a record with the save time, a default record if the server has no
// savegame, or no record at all if the answer can't be used. Callers can thus tell "nothing saved
// yet" from "not known".
engine::Routine RestCalls::rest_retrieve_save_game_date(std::string user_guid,
                                                        engine::Slot<std::optional<REST_Save_Date>> save_date) {
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_retrieve_save_game_date",
                               setup_www_rest_query("/games/savegame/last/" + user_guid, "GET"), reply);
    *save_date = record_in<REST_Save_Date>(*reply);
    if (status_in_body(*reply) == 404) {
        engine::log_info("404: no savegame online");
        // A default record, not an empty optional, since the server did answer.
        save_date->emplace();
    } else if (*save_date && !(*save_date)->savetime.empty() && !is_date((*save_date)->savetime)) {
        // A save time that can't be read as a date is treated like a failed call, so that nobody
        // goes on to compare dates with it.
        engine::log_error("the save time of user {} on the server is not a date", user_guid);
        save_date->reset();
    }
}

// The token alone picks the savegame, and the unnamed first parameter is not used. On failure, the
// date and the text stay empty, since they are cleared at the start and set only at the end,
// together with the record.
engine::Routine RestCalls::rest_retrieve_save_game(std::string, std::string savegametoken,
                                                   engine::Slot<std::string> out_save_date,
                                                   engine::Slot<std::string> out_save_game,
                                                   engine::Slot<REST_Save_Game> out_rest_save_game) {
    out_save_date->clear();
    out_save_game->clear();
    co_await engine::next_frame();
    engine::log_info("rest_retrieve_save_game");
    engine::Slot<WebResponse> reply;
    co_await execute_REST_query_and_reconnect_if_necessary(
        setup_www_rest_query("/games/savegame/" + savegametoken, "GET"), reply);

    const auto record = record_in<REST_Save_Game>(*reply);
    // All three steps have to succeed before any slot is filled: the record is read, its save time
    // is a date, and its payload decodes from base64. A save is thus never handed out with only
    // some of its parts.
    const auto text = record && is_date(record->savetime) ? Saves::base64_decode(record->payload) : std::nullopt;
    if (!text) co_return;
    *out_rest_save_game = *record;
    *out_save_game = *text;
    *out_save_date = record->savetime;
}

// The other overloads end here: the one with plain JSON text encodes it as base64 and makes a
// REST_Save_Game, and the one for that turns it into a REST_Set_Save_Game.
engine::Routine RestCalls::rest_upload_save_game(std::string user_guid, REST_Set_Save_Game rest_set_save_game,
                                                 engine::Slot<bool> success) {
    if (!kws_.may_send_data()) engine::log_info("server not reachable");
    // The user given as an argument takes precedence over a token already in the record.
    rest_set_save_game.playertoken = user_guid;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_upload_save_game",
                               setup_www_rest_query("/games/savegame", "POST", to_json(rest_set_save_game)), reply);
    *success = says_success(*reply);
}

engine::Routine RestCalls::rest_upload_save_game(std::string user_guid, REST_Save_Game save,
                                                 engine::Slot<bool> success) {
    return rest_upload_save_game(
        user_guid,
        REST_Set_Save_Game{user_guid, save.savetime, save.payload, save.completionPercentage, save.sfxOn, save.musicOn},
        success);
}

// Not a coroutine itself, so the sound and music settings are read at the moment of the call, not
// when the upload gets its turn.
engine::Routine RestCalls::rest_upload_save_game(std::string user_guid, std::string save_date,
                                                 float completion_percentage, std::string save_game_json,
                                                 engine::Slot<bool> success) {
    return rest_upload_save_game(user_guid,
                                 REST_Save_Game{save_date, Saves::base64_encode(save_game_json), completion_percentage,
                                                settings_.get_sfx_on(), settings_.get_music_on()},
                                 success);
}

// The fields are packed into a record, the record into JSON, and the overload that takes a string
// sends it. A change to the sending belongs in that last one.
engine::Routine RestCalls::rest_upload_play_session(std::string user_guid, std::string start_utc_date,
                                                    std::string end_utc_date, float completion_percentage,
                                                    std::uint16_t achievements_completed,
                                                    std::uint16_t achievements_total, engine::Slot<bool> success) {
    return rest_upload_play_session(REST_Play_Session{user_guid, start_utc_date, end_utc_date, completion_percentage,
                                                      achievements_completed, achievements_total},
                                    success);
}

engine::Routine RestCalls::rest_upload_play_session(REST_Play_Session play_session, engine::Slot<bool> success) {
    return rest_upload_play_session(to_json(play_session), success);
}

// Sends the string unchanged as the body. Besides plain success, `outcome` tells whether another
// try could help.
engine::Routine RestCalls::rest_upload_play_session(std::string json_string, engine::Slot<bool> success,
                                                    engine::Slot<Upload> outcome) {
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_upload_play_session",
                               setup_www_rest_query("/games/playsession", "POST", json_string), reply);
    *success = says_success(*reply);
    *outcome = upload_result(*reply, *success);
}

// `listing` is set to failed before the first check, so that leaving early, when no data may be
// sent, doesn't look like an empty gallery.
engine::Routine RestCalls::rest_get_gallery_elements(
    std::string user_guid, engine::Slot<std::vector<REST_Gallery_Element>> rest_gallery_elements,
    engine::Slot<Listing> listing) {
    *listing = Listing::failed;
    if (!kws_.may_send_data()) co_return;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_get_gallery_elements",
                               setup_www_rest_query("/games/gamescreenshot/" + user_guid, "GET"), reply);
    *listing = list_in(*reply, "screenshots", *rest_gallery_elements);
}

engine::Routine RestCalls::download_gallery_element(std::string user_guid, REST_Gallery_Element element) {
    // The label comes with the element and becomes part of local file paths, so one that isn't a
    // gallery name stops the download before any path is made.
    if (!is_gallery_name(element.label)) co_return;
    co_await engine::next_frame();
    const engine::Slot<bool> success;
    // The picture and the GIF are fetched independently: nothing reads `success`, so the GIF is
    // tried even if the picture failed. The last argument is the check for the kind of file
    // expected.
    co_await download_file(element.path01, paths_.get_ar_texture_path_of_user(user_guid, element.label), success,
                           is_png_or_jpeg);
    co_await download_file(element.path02, paths_.get_gif_path_of_user(user_guid, element.label), success, is_gif);
}

// The result starts as a network failure, so a call that may not send data counts as one that
// didn't get through, and not as a refusal of the picture.
engine::Routine RestCalls::rest_upload_gallery_element(std::string user_guid, Local_Gallery_Element local_element,
                                                       engine::Slot<Upload> result) {
    *result = Upload::network_failure;
    if (!kws_.may_send_data()) co_return;

    const std::string png_path = paths_.get_ar_texture_path_of_user(user_guid, local_element.name);
    const std::string gif_path = paths_.get_gif_path_of_user(user_guid, local_element.name);
    std::vector<engine::FormSection> form = {
        {"playertoken", user_guid}, {"label", local_element.name}, {"savetime", local_element.date}};
    // Reads the files away from the main flow, as they can be large. Capturing by reference works
    // because this coroutine, which holds the form and the paths, waits here until the reading is
    // done.
    co_await engine::in_background([&] {
        form.push_back({"png-file", engine::read_text(png_path).value_or(""), file_name(png_path), "image/png"});
        form.push_back({"gif-file", engine::read_text(gif_path).value_or(""), file_name(gif_path), "image/gif"});
    });
    // A file that could not be read has become an empty section, so one test covers missing and
    // empty files. It also catches an empty user, name or date, and nothing is sent in any of
    // these cases.
    if (std::ranges::any_of(form, [](const auto& section) { return section.content.empty(); })) {
        *result = Upload::unreadable;
        co_return;
    }

    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_upload_gallery_element",
                               setup_www_rest_query("/games/gamescreenshot", std::move(form)), reply);
    // Its unsynced mark goes on this answer, and with it the picture at the next start unless the server lists it.
    *result = upload_result(*reply, says_success(*reply));
}

engine::Routine RestCalls::rest_gallery_element_deletion(std::string json_string, engine::Slot<bool> success,
                                                         engine::Slot<Upload> outcome) {
    *success = false;
    // A deletion that names no picture can never be sent.
    *outcome = Upload::refused;
    const auto deletion = from_json<REST_Gallery_Element_Deletion>(json_string);
    // Both parts go into the path, and with one of them empty it would no longer name a single
    // picture.
    if (!deletion || deletion->guid.empty() || deletion->name.empty()) co_return;
    const std::string path = "/games/gamescreenshot/" + deletion->guid + "/" + deletion->name;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_gallery_element_deletion", setup_www_rest_query(path, "DELETE"), reply);
    *success = says_success(*reply);
    *outcome = upload_result(*reply, *success);
}

// An answer of 404 also gives success, with no challenges added, by way of read_challenge_list().
engine::Routine RestCalls::rest_get_challenges(std::string user_guid, engine::Slot<REST_Challenges> rest_challenges,
                                               engine::Slot<bool> success) {
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_get_challenges",
                               setup_www_rest_query("/games/gamechallenge/player/" + user_guid, "GET"), reply);
    *success = read_challenge_list(*reply, rest_challenges->challenges);
}

// Only the challenge's ID is sent, and the two unnamed strings are not used. Success needs more
// than a good status: the answer must say that the challenge is accomplished and name the same
// challenge, so an answer about another one gives `failed`.
engine::Routine RestCalls::rest_challenge_completion(std::string, std::string challenge_guid, std::string,
                                                     engine::Slot<bool> success, engine::Slot<Upload> outcome) {
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_challenge_completion",
                               setup_www_rest_query("/games/gamechallenge/complete/" + challenge_guid, "PUT"), reply);
    // Its labels and values may come as lists, as they do everywhere else.
    const auto answer = record_in<REST_Challenge_Answer>(*reply, WrongType::ignore);
    *success = answer && answer->isaccomplished && answer->challengetoken == challenge_guid;
    *outcome = upload_result(*reply, *success);
}

// Fetches the reactions that are still marked as not notified. rest_challenge_reaction_notified()
// is the counterpart that reports one of them as notified, by its challenge token.
engine::Routine RestCalls::rest_get_challenges_reactions(
    std::string user_guid, engine::Slot<REST_Challenges_Reactions> rest_challenges_reactions,
    engine::Slot<bool> success) {
    const std::string path = "/games/gamechallenge/reaction/notnotified/" + user_guid;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_get_challenges_reactions", setup_www_rest_query(path, "GET"), reply);
    *success = read_challenge_list(*reply, rest_challenges_reactions->challenges);
}

// The token in the path says it all, so the PUT has no body.
engine::Routine RestCalls::rest_challenge_reaction_notified(std::string challengetoken, engine::Slot<bool> success,
                                                            engine::Slot<Upload> outcome) {
    const std::string path = "/games/gamechallenge/reaction/notified/" + challengetoken;
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_challenge_reaction_notified", setup_www_rest_query(path, "PUT"), reply);
    *success = says_success(*reply);
    *outcome = upload_result(*reply, *success);
}

// `json_string` is sent as it is, and the unnamed first parameter is not used.
engine::Routine RestCalls::rest_skills_event(std::string, std::string json_string, engine::Slot<bool> success,
                                             engine::Slot<Upload> outcome) {
    engine::Slot<WebResponse> reply;
    co_await call_with_consent("rest_skills_event", setup_www_rest_query("/skills_event", "POST", json_string), reply);
    *success = says_success(*reply);
    *outcome = upload_result(*reply, *success);
}

}  // namespace vexo
