#include "vexo/hub/sync/queues.h"
#include "engine/base/files.h"
#include "engine/scene/component.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/kws.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/dates.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {
namespace {

template <class Record>
bool reads_as(std::string_view text) {
    return from_json<Record>(text).has_value();
}

}  // namespace

bool Queues::register_play_session(const std::string& start_utc_date, const std::string& end_utc_date,
                                   float completion_percentage, std::uint16_t achievements_completed,
                                   std::uint16_t achievements_total) {
    if (!create_play_session_json(start_utc_date, end_utc_date, completion_percentage, achievements_completed,
                                  achievements_total)) {
        engine::log_error("create_play_session_json ret = False");
        return false;
    }
    awake_play_sessions_syncer();
    return true;
}

bool Queues::create_play_session_json(const std::string& start_utc_date, const std::string& end_utc_date,
                                      float completion_percentage, std::uint16_t achievements_completed,
                                      std::uint16_t achievements_total) const {
    const std::string& user = user_.logged_user_guid();
    const REST_Play_Session session{
        user, start_utc_date, end_utc_date, completion_percentage, achievements_completed, achievements_total};
    return paths_.write_user_file(user, paths_.play_session_file_path(user, session), to_json(session));
}

bool Queues::create_gallery_deletion_json(const std::string& base_name) const {
    const std::string& user = user_.logged_user_guid();
    return paths_.write_user_file(user, paths_.new_gallery_deletion_file_path(),
                                  to_json(REST_Gallery_Element_Deletion{user, base_name}));
}

bool Queues::create_challenge_completion_json(const std::string& challenge_guid, const std::string& content) const {
    const std::string& user = user_.logged_user_guid();
    const REST_Challenge_Completion completion{user, challenge_guid, Dates::get_now_date(), content};
    return is_safe_id(challenge_guid) &&
           paths_.write_user_file(user, paths_.challenge_completion_file_path(user, challenge_guid),
                                  to_json(completion));
}

bool Queues::create_create_challenge_reaction_notified_json(const std::string& user_guid,
                                                            const std::string& challenge_guid) const {
    const std::string path = paths_.challenge_reaction_notified_file_path(user_guid, challenge_guid);
    return is_safe_id(challenge_guid) &&
           paths_.write_user_file(user_guid, path, to_json(REST_Challenge_Reaction_Notified{challenge_guid}));
}

void Queues::create_skills_event_json() const {
    paths_.write_user_file(user_.logged_user_guid(), paths_.new_skills_event_file_path(), to_json(REST_Skills_Event{}));
}

void Queues::awake(Sender& sender, const std::string& user) {
    if (!sender.run.running()) sender.run = owner_.start_routine((this->*sender.coroutine)(paths_.or_logged(user)));
}

engine::Routine Queues::drain(Sender Queues::* sender, std::string user_guid) {
    Sender& queue = this->*sender;
    while (queue.run.running()) co_await engine::next_frame();
    awake(queue, user_guid);
    co_await queue.run;
}

engine::Routine Queues::send_queue(std::string folder, Readable readable, SendFile send_file) {
    co_await engine::next_frame();
    // Listed again after each pass, for what was queued during it.
    for (Paths::Texts paths = Paths::files_of(folder); kws_.may_send_data() && !paths.empty();
         paths = Paths::files_of(folder)) {
        for (const std::string& path : paths) {
            const auto content = engine::read_text(path);
            if (!content || !readable(*content)) {
                // Were it to stay, it would stop all that is queued behind it.
                if (!set_aside(path, folder + "_unreadable", "the queued request")) co_return;
                continue;
            }
            const engine::Slot<Upload> outcome{Upload::failed};
            co_await send_file(file_stem(path), *content, outcome);
            if (*outcome == Upload::refused) {
                // The backend will never take it, and would refuse it again at every run before all the rest.
                engine::log_error("the backend refuses the queued request {} for good: moving it to {}_refused", path,
                                  folder);
                if (!move_aside(path, folder + "_refused")) co_return;
                continue;
            }
            // A server error or a network failure leaves this one and the rest to the next run.
            if (*outcome != Upload::accepted || !engine::remove_path(path)) co_return;
        }
    }
}

// What was queued under a local id goes out under the id that the child has now.

engine::Routine Queues::gallery_deletion_sender_coroutine(std::string user_guid) {
    return send_queue(paths_.gallery_deletion_folder(user_guid), reads_as<REST_Gallery_Element_Deletion>,
                      [=, this](std::string, std::string content, engine::Slot<Upload> outcome) -> engine::Routine {
                          auto deletion = from_json<REST_Gallery_Element_Deletion>(content);
                          if (!deletion) co_return;
                          deletion->guid = user_guid;
                          co_await rest_calls_.rest_gallery_element_deletion(to_json(*deletion), {}, outcome);
                      });
}

engine::Routine Queues::play_sessions_sender_coroutine(std::string user_guid) {
    engine::log_info("play_sessions_sender_coroutine( {} )", user_guid);
    co_await engine::next_frame();
    engine::log_info("server_reachable = {}", HubFields::server_reachable ? "True" : "False");
    const SendFile send_file = [=, this](std::string, std::string content,
                                         engine::Slot<Upload> outcome) -> engine::Routine {
        auto session = from_json<REST_Play_Session>(content);
        if (!session) co_return;
        session->playertoken = user_guid;
        const std::string json = to_json(*session);
        engine::log_info("rest_upload_play_session( user_guid: {}, play_session: {} )", user_guid, json);
        co_await rest_calls_.rest_upload_play_session(json, {}, outcome);
    };
    co_await send_queue(paths_.play_sessions_folder(user_guid), reads_as<REST_Play_Session>, send_file);
}

engine::Routine Queues::challenges_completion_sender_coroutine(std::string user_guid) {
    return send_queue(
        paths_.challenges_completion_folder(user_guid), reads_as<REST_Challenge_Completion>,
        [=, this](std::string guid, std::string content, engine::Slot<Upload> outcome) -> engine::Routine {
            if (!from_json<REST_Challenge_Completion>(content)) co_return;
            engine::log_info("rest_challenge_completion( user_guid: {}, challenge_guid: {}, json_string: {} )",
                             user_guid, guid, content);
            co_await rest_calls_.rest_challenge_completion(user_guid, guid, content, {}, outcome);
            if (*outcome != Upload::accepted) co_return;
            // Before the queue's file goes, which is all that keeps the challenge from paying again.
            session_.accepted_completions.insert(guid);
            if (!engine::remove_path(paths_.get_challenge_path(user_guid, guid))) *outcome = Upload::failed;
        });
}

engine::Routine Queues::challenge_reaction_notified_sender_coroutine(std::string user_guid) {
    return send_queue(paths_.challenges_reaction_notified_folder(user_guid), reads_as<REST_Challenge_Reaction_Notified>,
                      [this](std::string, std::string content, engine::Slot<Upload> outcome) -> engine::Routine {
                          const auto seen = from_json<REST_Challenge_Reaction_Notified>(content);
                          if (seen)
                              co_await rest_calls_.rest_challenge_reaction_notified(seen->challengetoken, {}, outcome);
                      });
}

engine::Routine Queues::skills_events_sender_coroutine(std::string user_guid) {
    return send_queue(paths_.skills_events_folder(user_guid), reads_as<REST_Skills_Event>,
                      [=, this](std::string, std::string content, engine::Slot<Upload> outcome) {
                          return rest_calls_.rest_skills_event(user_guid, content, {}, outcome);
                      });
}

engine::Routine Queues::gallery_elements_syncer_coroutine(std::string user_guid) {
    co_await engine::next_frame();
    std::set<std::string> unreadable;
    for (bool gave_up = false; kws_.may_send_data() && !gave_up;) {
        std::vector<Local_Gallery_Element> pending;
        gallery_.get_unsynced_gallery_elements(user_guid, pending);
        std::erase_if(pending, [&](const auto& element) { return unreadable.contains(element.name); });
        if (pending.empty()) co_return;

        for (const Local_Gallery_Element& element : pending) {
            const engine::Slot<Upload> slot{};
            co_await upload_under_any_name(user_guid, element, slot);
            const Upload result = *slot;
            // Like every other sender, it stops at a failure and leaves the rest to the next run.
            if (result == Upload::network_failure || result == Upload::failed) co_return;
            if (result == Upload::refused) gave_up = true;
            if (result == Upload::unreadable) {
                engine::log_error("skipping the gallery element {}: it cannot be read", element.name);
                unreadable.insert(element.name);
            }
        }
    }
}

/// The backend refuses a name that it holds already, and does not say that this is why.
engine::Routine Queues::upload_under_any_name(std::string user_guid, Local_Gallery_Element element,
                                              engine::Slot<Upload> result) {
    std::set<std::string> tried;
    while (tried.insert(element.name).second) {
        co_await rest_calls_.rest_upload_gallery_element(user_guid, element, result);
        if (*result == Upload::accepted && !gallery_.delete_unsynced_gallery_marker(user_guid, element.name)) {
            *result = Upload::refused;
            co_return;
        }
        if (*result != Upload::refused) co_return;
        element.name = gallery_.rename_gallery_element(user_guid, element.name);
    }
}

}  // namespace vexo
