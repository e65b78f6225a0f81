/*
 * Answers the routes from the state in Services. A handler typically finds the caller's family
 * through its bearer token, reads or changes the database in place, and returns JSON; to refuse,
 * it throws a Refusal, which serve() turns into an error reply. The consent routes use access
 * tokens of their own instead of sessions. Nothing here locks or saves: the caller must let one
 * call at a time at the same Services and write the database afterwards. The functions at the end
 * take a finished reply and spoil it for fault tests.
 */
#include "simulator/server/services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/base64.h"
#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/base/sha1.h"

namespace sim {
namespace {

using nlohmann::json;
using Challenge = Database::Challenge;
using Player = Database::Player;

// Texts from clients can hold invalid UTF-8, on which dump() would throw by default; the replace
// handler puts a substitute character there instead.
Reply ok(const json& body) { return {.body = body.dump(-1, ' ', false, json::error_handler_t::replace)}; }
Reply success() { return ok({{"success", true}}); }
Reply page(std::string text) { return {.body = std::move(text), .content_type = "text/plain"}; }

std::string bearer_token(const Call& call) {
    constexpr std::string_view scheme = "Bearer ";
    return call.authorization.starts_with(scheme) ? call.authorization.substr(scheme.size()) : "";
}

// A session reaches only its own family's boards and children.

const std::string& family_of(Services& s, const Call& call) {
    const auto session = s.sessions.find(bearer_token(call));
    if (session == s.sessions.end()) throw Refusal{401, "The session has expired"};
    return session->second;
}

// The test runs just on players of the session's family, so a record of another family gets the
// same 404 as one that does not exist.
template <class Test>
Player& find_player(Services& s, const Call& call, Test matches) {
    const std::string& family = family_of(s, call);
    for (Player& player : s.database.players) {
        if (player.familytoken == family && matches(player)) return player;
    }
    throw Refusal{404, "This family has no such record"};
}

Player& player_of(Services& s, const Call& call, const std::string& token) {
    return find_player(s, call, [&](const Player& player) { return player.playertoken == token; });
}

// The search runs twice: first as the test that picks the player, then on that player to get the
// challenge. The second cannot miss, so its result is dereferenced unchecked.
Challenge& challenge_of(Services& s, const Call& call) {
    const auto find = [&](Player& p) {
        return std::ranges::find(p.challenges, call.arguments[0], &Challenge::challengetoken);
    };
    return *find(find_player(s, call, [&](Player& player) { return find(player) != player.challenges.end(); }));
}

// Null stands for an unknown board and for another family's alike. board_status reports that as
// not known, while confirm_board refuses the call.
Database::Board* board_of(Services& s, const Call& call) {
    const std::string& family = family_of(s, call);
    const auto board = s.database.boards.find(call.arguments[0]);
    return board != s.database.boards.end() && board->second.familytoken == family ? &board->second : nullptr;
}

// Boards and profiles.

Reply probe(Services&, const Call&) { return page("Nubo's stand-in server\n"); }

Reply version(Services&, const Call&) {
    return ok({{"last_mandatory_version", {{"major", 1}, {"minor", 0}, {"patch", 0}}}});
}

Reply login(Services& s, const Call& call) {
    const std::string signature = json::parse(call.body).at("board").at("sig");
    const auto key = engine::base64_decode(signature);
    if (!key || key->size() != 32 || *key == engine::Bytes(32)) throw Refusal{403, "The board has no valid signature"};

    // The signature decides the family: a board seen before keeps the one it has, since
    // try_emplace leaves an existing entry alone, and a new board starts a new family.
    auto& family =
        s.database.boards.try_emplace(signature, Database::Board{engine::new_guid()}).first->second.familytoken;
    // Tokens say what they are, so that a test can look for them where they must not be, and are no longer than a real
    // backend's may be.
    const std::string token = "session-" + engine::new_guid().substr(0, 12);
    // Each login adds a session and leaves earlier ones valid until the expire command clears
    // them. serve_and_store reads newest_session to record the token, so the two have to be set
    // together.
    s.sessions[token] = family;
    s.newest_session = token;
    return ok({{"expiresIn", 3600},
               {"token", token},
               {"familytoken", family},
               {"loginok", true},
               {"parentEmail", "parent@example.org"}});
}

Reply board_status(Services& s, const Call& call) {
    const auto* board = board_of(s, call);
    return ok({{"known", board != nullptr}, {"confirmed", board && board->confirmed}});
}

Reply confirm_board(Services& s, const Call& call) {
    auto* board = board_of(s, call);
    if (!board) throw Refusal{404, "This family has no such board"};
    board->confirmed = json::parse(call.body).at("confirmed");
    return success();
}

json profile_of(const Player& player) {
    return {{"playertoken", player.playertoken},
            {"avatartoken", player.avatartoken},
            {"nickname", player.nickname},
            {"password", player.password},
            {"isLeftHanded", player.isLeftHanded}};
}

Reply list_players(Services& s, const Call& call) {
    const std::string& family = family_of(s, call);
    json users = json::array();
    for (const Player& player : s.database.players) {
        if (player.familytoken == family) users.push_back(profile_of(player));
    }
    return ok({{"users", users}});
}

Reply register_player(Services& s, const Call& call) {
    // The braces fill Player by position, so its first fields must stay in this order. They are
    // evaluated from left to right, so an expired session gets its 401 before the body is parsed.
    Player player{engine::new_guid(), family_of(s, call), json::parse(call.body).at("nickname")};
    return ok(profile_of(s.database.players.emplace_back(std::move(player))));
}

Reply set_avatar(Services& s, const Call& call) {
    const json body = json::parse(call.body);
    player_of(s, call, body.at("playertoken")).avatartoken = body.at("avatartoken");
    return success();
}

Reply set_hand(Services& s, const Call& call) {
    const json body = json::parse(call.body);
    player_of(s, call, body.at("playertoken")).isLeftHanded = body.at("isLeftHanded");
    return success();
}

Reply list_avatars(Services& s, const Call& call) {
    family_of(s, call);
    // The archive has to hold this list and one picture per avatar in it. For a token a1, the hash
    // is taken from avatars/a1.png and the url ends in /files/avatars/a1.png, which avatar_file
    // answers with the argument a1.png.
    json list = json::parse(s.avatar_files.at("avatars_list.json"));
    for (json& avatar : list.at("avatars")) {
        const std::string path = "avatars/" + avatar.at("avatartoken").get<std::string>() + ".png";
        avatar["sha1"] = engine::sha1_hex(s.avatar_files.at(path));
        avatar["url"] = call.origin + "/files/" + path;
    }
    return ok(list);
}

Reply avatar_file(Services& s, const Call& call) {
    const auto file = s.avatar_files.find("avatars/" + call.arguments[0]);
    if (file == s.avatar_files.end()) throw Refusal{404, "There is no such avatar"};
    return {.body = std::string(engine::text_of(file->second)), .content_type = "image/png"};
}

// Saves and play sessions.

Reply save_date(Services& s, const Call& call) {
    const auto& save = player_of(s, call, call.arguments[0]).save;
    if (save.savegametoken.empty()) throw Refusal{404, "This player has never saved"};
    return ok({{"savegametoken", save.savegametoken},
               {"savetime", save.savetime},
               {"completionPercentage", save.completionPercentage}});
}

Reply get_save(Services& s, const Call& call) {
    // put_save gives the save a new token each time it replaces one, so a token obtained earlier
    // from save_date may find nothing here and get a 404.
    const auto& save = find_player(s, call, [&](Player& p) { return p.save.savegametoken == call.arguments[0]; }).save;
    return ok({{"savetime", save.savetime},
               {"payload", save.payload},
               {"completionPercentage", save.completionPercentage},
               {"sfxOn", save.sfxOn},
               {"musicOn", save.musicOn}});
}

// Keeps the upload with the latest savetime, comparing the dates as text: 2024-03-05_14-07-10-00
// replaces 2024-03-05_14-07-09-42, but not the other way round. An older upload is dropped and
// still answered with success. The new save is built in full before it is assigned, so a missing
// field leads to a 400 and leaves the held one as it was.
Reply put_save(Services& s, const Call& call) {
    const json body = json::parse(call.body);
    auto& held = player_of(s, call, body.at("playertoken")).save;
    // Uploads can overtake each other.
    if (body.at("savetime").get<std::string>() >= held.savetime) {
        held = {engine::new_guid(), body.at("savetime"), body.at("payload"), body.at("completionPercentage"),
                body.at("sfxOn"),   body.at("musicOn")};
    }
    return success();
}

Reply play_session(Services& s, const Call& call) {
    auto& sessions = player_of(s, call, json::parse(call.body).at("playertoken")).play_sessions;
    // A client that sends the same session again, byte for byte, gets success without a second
    // entry.
    if (std::ranges::count(sessions, call.body) == 0) sessions.push_back(call.body);
    return success();
}

Reply skill_event(Services& s, const Call& call) {
    family_of(s, call);
    return ok({{"success", json::parse(call.body).is_object()}});
}

// The gallery.

Reply list_pictures(Services& s, const Call& call) {
    const std::string files = call.origin + "/files/pictures/";
    json pictures = json::array();
    for (const auto& [label, picture] : player_of(s, call, call.arguments[0]).pictures) {
        pictures.push_back({{"label", label},
                            {"savetime", picture.savetime},
                            {"path01", files + picture.png},
                            {"path02", files + picture.gif}});
    }
    return ok({{"screenshots", pictures}});
}

Reply put_picture(Services& s, const Call& call) {
    const auto section = [&](const std::string& name) -> const std::string& {
        const auto found = call.form.find(name);
        if (found == call.form.end() || found->second.empty()) throw Refusal{400, "The form lacks " + name};
        return found->second;
    };
    // Files are named by the SHA-1 of their content, so sending the same bytes again writes the
    // same file, and the names can be compared in place of the contents.
    const auto keep = [&](const std::string& bytes) {
        std::string name = engine::sha1_hex(engine::bytes_of(bytes));
        if (!engine::write_file(s.folder + "/pictures/" + name, bytes)) throw Refusal{507, "The file was not stored"};
        return name;
    };
    auto& pictures = player_of(s, call, section("playertoken")).pictures;
    const Database::Picture sent{section("savetime"), keep(section("png-file")), keep(section("gif-file"))};
    // A label that is already taken keeps its first picture. Sending the same two files again
    // therefore succeeds, even with another savetime, while different files get a 409.
    const auto& held = pictures.try_emplace(section("label"), sent).first->second;
    if (held.png != sent.png || held.gif != sent.gif) throw Refusal{409, "Another picture has that label"};
    return success();
}

// Erasing a label that is not there does nothing, so a repeated delete succeeds too. The first
// star stops at the first slash that lets the rest match, so for p1/a/b the player is p1 and the
// label a/b.
Reply delete_picture(Services& s, const Call& call) {
    player_of(s, call, call.arguments[0]).pictures.erase(call.arguments[1]);
    return success();
}

Reply picture_file(Services& s, const Call& call) {
    const std::string& name = call.arguments[0];
    // The star in the route can match slashes, so the name is checked before it becomes part of a
    // path; ../database.json would otherwise lead out of the pictures folder.
    auto bytes = engine::is_safe_name(name) ? engine::read_text(s.folder + "/pictures/" + name) : std::nullopt;
    if (!bytes) throw Refusal{404, "There is no such picture"};
    return {.body = std::move(*bytes), .content_type = "application/octet-stream"};
}

// Challenges and parents' reactions.

Reply list_challenges(Services& s, const Call& call) {
    json open = json::array();
    for (const Challenge& challenge : player_of(s, call, call.arguments[0]).challenges) {
        if (challenge.isaccomplished) continue;
        open.push_back(
            {{"challengetoken", challenge.challengetoken}, {"isaccomplished", false}, {"message", challenge.message}});
    }
    return ok({{"challenges", open}});
}

Reply complete_challenge(Services& s, const Call& call) {
    Challenge& challenge = challenge_of(s, call);
    challenge.isaccomplished = true;
    return ok({{"challengetoken", challenge.challengetoken}, {"isaccomplished", true}, {"message", challenge.message}});
}

// A reaction appears here after the server's react command, which needs a completed challenge, and
// is repeated on every request until reaction_seen clears it.
Reply list_reactions(Services& s, const Call& call) {
    json waiting = json::array();
    for (const Challenge& challenge : player_of(s, call, call.arguments[0]).challenges) {
        if (!challenge.reaction_waiting) continue;
        waiting.push_back({{"challengetoken", challenge.challengetoken},
                           {"message", challenge.message},
                           {"emojiReaction", challenge.emojiReaction}});
    }
    return ok({{"challenges", waiting}});
}

Reply reaction_seen(Services& s, const Call& call) {
    challenge_of(s, call).reaction_waiting = false;
    return success();
}

// The consent service. Its e-mail to the parent is a line in the log.

void require_consent_token(Services& s, const Call& call) {
    if (!s.consent_tokens.contains(bearer_token(call))) throw Refusal{401, "The access token is not valid"};
}

// An id is a position counted from 1, so id 2 is registrations[1]. Registrations must therefore
// not be removed or reordered. Comparing as text needs no parsing: 02 or abc just matches nothing
// and gets the 404.
Database::Registration& registration_of(Services& s, const std::string& id) {
    auto& registrations = s.database.registrations;
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        if (std::to_string(i + 1) == id) return registrations[i];
    }
    throw Refusal{404, "There is no such registration"};
}

void email_parent(const Call& call, const std::string& id) {
    engine::log_warning("[Stand-in server] To consent as the parent, open {}/parent/consent/{}", call.origin, id);
}

Reply consent_token(Services& s, const Call& call) {
    if (!call.authorization.starts_with("Basic ")) throw Refusal{401, "The client's credentials are missing"};
    if (call.body != "grant_type=client_credentials") throw Refusal{400, "That grant type is not supported"};
    const std::string& token = *s.consent_tokens.insert("access-" + engine::new_guid().substr(0, 12)).first;
    return ok({{"token_type", "bearer"}, {"access_token", token}, {"expires_in", 86400}});
}

Reply consent_register(Services& s, const Call& call) {
    require_consent_token(s, call);
    auto& registrations = s.database.registrations;
    // Takes over the parent's standing answer. The size after this line is the new id: the third
    // registration gets 3, and its link ends in /parent/consent/3.
    registrations.push_back({json::parse(call.body).at("parentEmail"), s.database.parents_consent});
    if (!registrations.back().granted) email_parent(call, std::to_string(registrations.size()));
    return ok({{"id", registrations.size()}});
}

Reply consent_permissions(Services& s, const Call& call) {
    require_consent_token(s, call);
    return ok({{"nuboDashboard", registration_of(s, call.arguments[1]).granted}});
}

Reply consent_resend(Services& s, const Call& call) {
    require_consent_token(s, call);
    // Called for its exception alone: an unknown id is refused before a link is logged.
    registration_of(s, call.arguments[1]);
    email_parent(call, call.arguments[1]);
    return success();
}

Reply consent_link(Services& s, const Call& call) {
    // Grants this one registration; the standing answer for later ones stays as it is.
    registration_of(s, call.arguments[0]).granted = true;
    return page("Thank you. Nubo will synchronise from its next start.\n");
}

// Order matters, because the first match wins: save-date has to precede get-save, whose star would
// otherwise take last/p1 as a save's token. The stars become call.arguments in order, so a
// handler's indexes must agree with its pattern. The names are what the fail and expect commands
// use.
constexpr Route route_table[] = {
    {"probe", "GET", "/", probe},
    {"version", "GET", "/version.json", version},
    {"login", "POST", "/players/loginboard", login},
    {"board-status", "GET", "/families/board/*/status", board_status},
    {"confirm-board", "PUT", "/families/board/*/status", confirm_board},
    {"players", "GET", "/players/board", list_players},
    {"register", "POST", "/players", register_player},
    {"set-avatar", "PUT", "/players/avatar", set_avatar},
    {"set-hand", "PUT", "/players/handedness", set_hand},
    {"avatars", "GET", "/players/avatars/list", list_avatars},
    {"avatar-file", "GET", "/files/avatars/*", avatar_file},
    {"save-date", "GET", "/games/savegame/last/*", save_date},
    {"get-save", "GET", "/games/savegame/*", get_save},
    {"put-save", "POST", "/games/savegame", put_save},
    {"play-session", "POST", "/games/playsession", play_session},
    {"skill-event", "POST", "/skills_event", skill_event},
    {"pictures", "GET", "/games/gamescreenshot/*", list_pictures},
    {"put-picture", "POST", "/games/gamescreenshot", put_picture},
    {"delete-picture", "DELETE", "/games/gamescreenshot/*/*", delete_picture},
    {"picture-file", "GET", "/files/pictures/*", picture_file},
    {"challenges", "GET", "/games/gamechallenge/player/*", list_challenges},
    {"complete-challenge", "PUT", "/games/gamechallenge/complete/*", complete_challenge},
    {"reactions", "GET", "/games/gamechallenge/reaction/notnotified/*", list_reactions},
    {"reaction-seen", "PUT", "/games/gamechallenge/reaction/notified/*", reaction_seen},
    {"consent-token", "POST", "/oauth/token", consent_token},
    {"consent-register", "POST", "/v2/apps/*/users", consent_register},
    {"consent-permissions", "GET", "/v2/apps/*/users/*/permissions", consent_permissions},
    {"consent-resend", "POST", "/v2/apps/*/users/*/review-permissions", consent_resend},
    {"consent-link", "GET", "/parent/consent/*", consent_link},
};

/// Calls `spoil(key, value)` for every plain value of a JSON text. Any other text becomes an empty list.
template <class Spoil>
std::string spoiled(const std::string& body, Spoil spoil) {
    if (!json::accept(body)) return "[]";
    // flatten() turns nested JSON into one level of pointers and plain values, so no recursion is
    // needed: a token in the first user is /users/0/playertoken, and its key playertoken.
    // unflatten() accepts plain values only, so spoil must not set an object or array. An empty
    // array or object flattens to null and does not come back as it was.
    json leaves = json::parse(body).flatten();
    for (auto& [pointer, value] : leaves.items()) spoil(pointer.substr(pointer.rfind('/') + 1), value);
    return leaves.unflatten().dump();
}

}  // namespace

std::span<const Route> routes() { return route_table; }

// Handlers need not check a body's form: a missing field or a wrong type throws json::exception,
// which becomes a 400 here. Other exceptions pass through to the caller.
Reply serve(const Route& route, Services& services, const Call& call) {
    try {
        return route.serve(services, call);
    } catch (const Refusal& refusal) {
        return error_reply(refusal);
    } catch (const json::exception&) {
        return error_reply({400, "The body is not of the expected form"});
    }
}

Reply error_reply(const Refusal& refusal) {
    Reply reply = ok({{"statusCode", refusal.status},
                      {"message", refusal.message},
                      {"error", refusal.status < 500 ? "Refused" : "Server error"}});
    reply.status = refusal.status;
    return reply;
}

// {"success":true} becomes {"data":{"success":true},"version":2}. A body that is not JSON goes in
// as a string.
std::string with_wrong_shape(const std::string& body) {
    return json{{"data", json::accept(body) ? json::parse(body) : json(body)}, {"version", 2}}.dump();
}

// {"loginok":true,"token":"a"} becomes {"loginok":"seven","token":7}: strings turn into a number,
// and anything else into a string.
std::string with_wrong_types(const std::string& body) {
    return spoiled(body, [](const std::string&, json& value) { value = value.is_string() ? json(7) : json("seven"); });
}

// Replies that are not a JSON object come back unchanged, since there is nowhere to add a field.
// Form sections whose names end in -file are left out of the echo.
Reply with_echo(Reply reply, const Call& call) {
    if (reply.content_type != "application/json" || !json::accept(reply.body)) return reply;
    json body = json::parse(reply.body);
    if (!body.is_object()) return reply;
    json form = json::object();
    for (const auto& [name, value] : call.form) {
        if (!name.ends_with("-file")) form[name] = value;
    }
    const json echo = {{"authorization", call.authorization}, {"path", call.path}, {"body", call.body}, {"form", form}};
    body["echo"] = echo;
    if (reply.status >= 400) body["message"] = body.value("message", "") + " for " + echo.dump();
    // And spelled as JSON and addresses may spell it, every character escaped.
    std::string escaped, encoded;
    for (const char c : echo.dump(-1, ' ', false, json::error_handler_t::replace)) {
        escaped += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    body["encoded"] = encoded;
    reply.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    // Put in by hand before the closing brace, because dump() would escape the backslashes once
    // more and the client would read the escapes as text. The object already holds echo and
    // encoded, so the leading comma is valid.
    reply.body.insert(reply.body.size() - 1, R"(,"escaped":")" + escaped + "\"");
    return reply;
}

// Goes by the key and overwrites whatever value is there: playertoken and access_token both end in
// token, and path01 and path02 start with path. Values under other keys stay.
std::string with_hostile_ids(const std::string& body) {
    return spoiled(body, [](const std::string& key, json& value) {
        if (key.ends_with("token") || key == "label" || key == "savetime") value = "../../../../../escaped";
        if (key == "url" || key.starts_with("path")) value = "file:///etc/passwd";
    });
}

}  // namespace sim
