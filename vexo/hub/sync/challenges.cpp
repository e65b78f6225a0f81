#include <filesystem>

#include "engine/base/files.h"
#include "engine/scene/component.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/rest_calls.h"
#include "vexo/hub/challenges/achievement_system_core.h"
#include "vexo/hub/challenges/parental_notification_manager.h"
#include "vexo/hub/logged_user.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

constexpr std::size_t challenges_on_offer = 3;
constexpr double refresh_seconds = 5;

struct File {
    std::string path, content;
};

/// Leaves exactly these files in the folder, the first the oldest: their times are all that records their order. It
/// runs every few seconds, so a file that is right already is not written again.
void replace_files(const std::string& folder, const std::vector<File>& files) {
    auto time = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(files.size());
    for (const auto& [path, content] : files) {
        if (engine::read_text(path) != content && !engine::write_file(path, content)) continue;
        std::error_code ignored;
        std::filesystem::last_write_time(path, time += std::chrono::minutes(1), ignored);
    }
    for (const std::string& name : engine::list_files(folder)) {
        if (const std::string path = folder + "/" + name; index_of(files, path, &File::path) < 0)
            engine::remove_path(path);
    }
}

auto time_of(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::last_write_time(path, ignored);
}

}  // namespace

std::array<Challenges::Texts, 2> Challenges::get_all_challenges(const std::string& user) const {
    Texts files = Paths::files_of(paths_.challenges_folder(user));
    std::ranges::sort(files, {}, time_of);
    Texts tokens, contents;
    for (const std::string& path : files) {
        const std::string token = file_stem(path);
        const auto content = engine::read_text(path);
        if (!content || engine::file_exists(paths_.challenge_completion_file_path(user, token))) continue;
        tokens.push_back(token);
        contents.push_back(*content);
        if (tokens.size() == challenges_on_offer) break;
    }
    return {tokens, contents};
}

Challenges_Reactions Challenges::get_all_challenges_reactions(const std::string& user) const {
    Challenges_Reactions reactions;
    for (const std::string& path : Paths::files_of(paths_.challenges_reaction_folder(user))) {
        const auto reaction = from_json<REST_Challenge_Reaction>(engine::read_text(path).value_or(""));
        if (!reaction) {
            // Out of the way of the next look, which comes every few seconds.
            set_aside(path, paths_.challenges_reaction_folder(user) + "_unreadable", "the parent's reaction");
            continue;
        }
        reactions.tokens.push_back(file_stem(path));
        reactions.contents.push_back(reaction->message);
        reactions.emojis.push_back(reaction->emojiReaction);
    }
    return reactions;
}

bool Challenges::mark_challenge_completion(const std::string& challenge_guid) {
    const auto content = is_safe_id(challenge_guid)
                             ? engine::read_text(paths_.get_challenge_path(user_.logged_user_guid(), challenge_guid))
                             : std::nullopt;
    if (!content) return false;
    engine::log_info("create_challenge_completion_json( {}, {} )", challenge_guid, *content);
    const bool queued = queues_.create_challenge_completion_json(challenge_guid, *content);
    engine::log_info("ret = {}", queued ? "True" : "False");
    if (queued) queues_.awake_challenges_completion_syncer();
    return queued;
}

bool Challenges::mark_challenge_reaction_notified(const std::string& challenge_guid) {
    return mark_challenge_reaction_notified(user_.logged_user_guid(), challenge_guid);
}

bool Challenges::mark_challenge_reaction_notified(const std::string& user_guid, const std::string& challenge_guid) {
    if (!queues_.create_create_challenge_reaction_notified_json(user_guid, challenge_guid)) {
        engine::log_error("create_create_challenge_reaction_notified_json ret = False");
        return false;
    }
    delete_challenge_reaction(user_guid, challenge_guid);
    queues_.awake_challenge_reaction_notified_syncer();
    return true;
}

void Challenges::delete_challenges(const std::string& user_guid) const {
    replace_files(paths_.challenges_folder(user_guid), {});
}
void Challenges::delete_challenges_reactions(const std::string& user_guid) const {
    replace_files(paths_.challenges_reaction_folder(user_guid), {});
}

void Challenges::delete_challenge_reaction(const std::string& user_guid, const std::string& challenge_guid) const {
    if (is_safe_id(challenge_guid)) engine::remove_path(paths_.get_challenge_reaction_path(user_guid, challenge_guid));
}

engine::Routine Challenges::sync_challenges_coroutine(std::string user_guid) {
    co_await queues_.drain(&Queues::challenges_completion_sender_, user_guid);
    const engine::Slot<REST_Challenges> slot;
    const engine::Slot<bool> success{false};
    co_await rest_calls_.rest_get_challenges(user_guid, slot, success);
    if (!*success) co_return;
    const REST_Challenges& reply = *slot;

    std::vector<File> files;
    for (const REST_Challenge& challenge : reply.challenges) {
        if (challenge.isaccomplished || session_.accepted_completions.contains(challenge.challengetoken)) continue;
        files.push_back({paths_.get_challenge_path(user_guid, challenge.challengetoken), challenge.message});
    }
    replace_files(paths_.challenges_folder(user_guid), files);
}

engine::Routine Challenges::sync_challenges_reactions_coroutine(std::string user_guid) {
    co_await queues_.drain(&Queues::reaction_notified_sender_, user_guid);
    const engine::Slot<REST_Challenges_Reactions> slot;
    const engine::Slot<bool> success{false};
    co_await rest_calls_.rest_get_challenges_reactions(user_guid, slot, success);
    if (!*success) co_return;
    const REST_Challenges_Reactions& reply = *slot;

    std::vector<File> files;
    for (const REST_Challenge_Reaction& reaction : reply.challenges) {
        const bool seen =
            engine::file_exists(paths_.challenge_reaction_notified_file_path(user_guid, reaction.challengetoken));
        if (!seen)
            files.push_back(
                {paths_.get_challenge_reaction_path(user_guid, reaction.challengetoken), to_json(reaction)});
    }
    replace_files(paths_.challenges_reaction_folder(user_guid), files);
}

void Challenges::start_periodic_sync() {
    periodic_sync_.stop();
    periodic_sync_ = owner_.start_routine(sync_challenges_and_reactions_periodically(user_.logged_user_guid()));
}

engine::Routine Challenges::sync_challenges_and_reactions_periodically(std::string user_guid) {
    const auto still_logged_in = [&] { return LoggedUser::UserLoggedIn() && user_.logged_user_guid() == user_guid; };
    while (still_logged_in()) {
        co_await sync_challenges_coroutine(user_guid);
        if (still_logged_in()) co_await sync_challenges_reactions_coroutine(user_guid);
        if (still_logged_in()) {
            if (ParentalNotificationManager::I)
                owner_.guarded([] { ParentalNotificationManager::I->ReceiveNotification(); });
            if (AchievementSystemCore::I) owner_.guarded([] { AchievementSystemCore::I->refresh_challenges(); });
        }
        co_await engine::real_seconds(refresh_seconds);
    }
}

}  // namespace vexo
