#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/base64.h"
#include "engine/base/clock.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "tests/vexo/hub/hub_test.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"
#include "vexo/hub/sync/queues.h"

namespace vexo {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

const std::string noon = "2024-01-02_12-00-00-00";
const std::string frog = "2024-01-03_10-00-00-00_frog", fish = "2024-01-03_11-00-00-00_fish",
                  owl = "2024-01-03_12-00-00-00_owl", newt = "2024-01-04_10-00-00-00_newt";

/// Every route that the start calls, with the work that this family leaves it.
const char* const routes[] = {
    "probe",      "login",         "board-status", "consent-token", "consent-permissions",
    "avatars",    "avatar-file",   "players",      "register",      "set-hand",
    "set-avatar", "save-date",     "get-save",     "put-save",      "delete-picture",
    "pictures",   "picture-file",  "put-picture",  "challenges",    "complete-challenge",
    "reactions",  "reaction-seen", "play-session", "skill-event",
};

/// Every way of answering that is not a plain success, but for `empty`, `wrong-types` and the slow ones, which take
/// effect, none takes effect on the server.
const char* const replies[] = {
    "says-no", "201",   "202",       "203",      "204",         "206",      "301",      "302",   "303",
    "307",     "308",   "301-away",  "302-away", "303-away",    "307-away", "308-away", "304",   "400",
    "401",     "403",   "404",       "409",      "429",         "500",      "502",      "503",   "wrong-shape",
    "html",    "blank", "too-large", "empty",    "wrong-types", "cut",      "drip",     "stall", "endless",
};

std::string route_name(const testing::TestParamInfo<const char*>& route) {
    std::string name = route.param;
    std::ranges::replace(name, '-', '_');
    return name;
}

bool takes_effect(std::string_view reply) {
    return reply == "empty" || reply == "wrong-types" || reply == "cut" || reply == "drip" || reply == "stall" ||
           reply == "endless";
}

/// The backend will never take the record, which is set aside: the statuses that say so of a record.
bool refused_for_good(std::string_view reply) { return reply == "400" || reply == "404" || reply == "409"; }

/// What a faulty start may take, on the virtual clock.
constexpr double deadline = 4;
/// For the profiles to be loaded after it.
constexpr double margin = 1;

/// The mark of a save on the server, decoded as the app decodes it.
std::string mark_of_save_on_server(const sim::Database::Player& player) {
    const auto bytes = engine::base64_decode(player.save.payload);
    if (!bytes) return "not Base64";
    const auto text = zun::UtilityFunctions::Decompress(*bytes);
    const auto document = nlohmann::json::parse(engine::text_of(text), nullptr, false);
    return document.is_object() ? document["string_data"]["m_values"].at(0).get<std::string>() : "not a save";
}

/// A start whose server answers the route of the parameter in one of the ways of `replies`.
class EveryReply : public HubTest, public testing::WithParamInterface<const char*> {
protected:
    /// The start with the server answering `reply` on the route: the profiles come within the deadline.
    void start_against(const std::string& reply) {
        restore();
        server->command(fmt::format("fail {} {}", GetParam(), reply));
        start(online);
        hub().fields().sync_deadline_seconds = deadline;
        const auto called = std::make_shared<int>(0);
        const double begun = engine::Clock::real_now();
        hub().sync([called](bool) { ++*called; });
        const bool ended = run_until([&] { return *called > 0; }, deadline + margin);
        EXPECT_TRUE(ended) << "still at the synchronisation " << engine::Clock::real_now() - begun
                           << " s after it began";
        step(10);
        EXPECT_EQ(*called, 1);
    }

    int named_here(std::string_view name) const {
        return std::ranges::count(hub().fields()._users, name, &Local_User_Data::name);
    }
    int named_there(std::string_view name) const {
        return std::ranges::count(server->database().players, name, &sim::Database::Player::nickname);
    }
};

/// Mia, Leo and Ada, on a tablet that has been offline since Mia's parent wrote a newer save from another one. Each
/// route of the next start has something to do: Ada was made offline; Leo's save is newer here; Mia has a deletion, a
/// picture, a challenge's completion, a reaction's acknowledgement, a play session and a skill event queued, and a
/// picture and an avatar to fetch.
class EveryReplyOnEveryRoute : public EveryReply {
protected:
    EveryReplyOnEveryRoute() {
        server->command("consent grant");
        start_and_sync(online);
        register_child("Leo");
        hub().saves().store_save_game(child("Leo").guid, noon, 0, save_document("Leo's noon"), false);
        register_child("Mia");
        hub().saves().store_save_game(child("Mia").guid, noon, 0, save_document("noon"), false);
        for (const std::string& name : {frog, fish, owl}) draw(name.substr(name.rfind('_') + 1), name);
        complete_a_challenge_that_has_a_reaction("Mia");
        server->command("save Mia deflated " + save_document("evening"));
        hub().gallery().silently_delete_element_from_gallery(child("Mia").guid, owl);
        engine::remove_path(Paths::get_avatar_path("fox"));

        start_and_sync(offline);
        log_in("Mia");
        hub().gallery().delete_element_from_gallery(fish.substr(0, 22), "fish");
        draw("newt", newt);
        hub().developer_hooks().complete_challenge(101);
        hub().challenges().mark_challenge_reaction_notified(
            hub().challenges().get_all_challenges_reactions().tokens.at(0));
        hub().queues().register_play_session("2024-01-04_10-00-00-00", "2024-01-04_11-00-00-00", 0.5, 1, 2);
        hub().queues().create_skills_event_json();
        log_in("Leo");
        hub().saves().store_save_game(save_document("Leo's evening"), 0, false);
        register_child("Ada");
        take_snapshot();
    }

    /// Whatever the reply, nothing that the tablet held is gone, and what was queued is queued still, or has reached
    /// the server.
    void expect_nothing_lost(const std::string& reply) {
        for (const char* name : {"Mia", "Leo", "Ada"}) ASSERT_EQ(named_here(name), 1) << name;
        const std::multiset<std::string> pictures = pictures_of("Mia");
        EXPECT_EQ(pictures.count("frog"), 1u);
        EXPECT_EQ(pictures.count("newt"), 1u);
        EXPECT_EQ(pictures.count("damaged"), 0u);
        // Unless the server will never delete it: then it stays in its list, and comes back.
        EXPECT_EQ(pictures.count("fish"), fish_stays(reply) ? 1u : 0u);
        EXPECT_THAT(save_of("Mia"), testing::AnyOf("noon", "evening"));
        EXPECT_EQ(save_of("Leo"), "Leo's evening");

        const bool may_be_taken = takes_effect(reply);
        const std::string mia = child("Mia").guid;
        const auto mia_there = player_named("Mia");
        const auto queued = [&](std::string folder) {
            return engine::list_files(folder).size() + engine::list_files(folder + "_refused").size();
        };
        const struct {
            const char* route;
            std::size_t queued;
            bool arrived;
        } queues[] = {
            {"delete-picture", queued(hub().paths().gallery_deletion_folder(mia)), !mia_there.pictures.contains(fish)},
            {"put-picture", engine::list_files(hub().paths().gallery_unsynced_folder(mia)).size(),
             std::ranges::any_of(mia_there.pictures, [](const auto& p) { return p.first.ends_with("_newt"); })},
            {"complete-challenge", queued(hub().paths().challenges_completion_folder(mia)),
             challenge_done(mia_there, "101")},
            {"reaction-seen", queued(hub().paths().challenges_reaction_notified_folder(mia)),
             !reaction_waits(mia_there)},
            {"play-session", queued(hub().paths().play_sessions_folder(mia)), !mia_there.play_sessions.empty()},
            {"skill-event", queued(hub().paths().skills_events_folder(mia)), false},
        };
        for (const auto& [route, waiting, arrived] : queues) {
            if (route != std::string_view(GetParam())) {
                EXPECT_TRUE(waiting > 0 || arrived || route == std::string_view("skill-event")) << route;
            } else if (!may_be_taken) {
                EXPECT_EQ(waiting, 1u) << route << " lost its record to a reply that took nothing";
            }
        }
        if (GetParam() == std::string_view("register") && !may_be_taken) {
            EXPECT_TRUE(Profiles::user_id_is_local(child("Ada").guid));
        }
    }

    /// After a start with a healthy server, everything is in step, and each record has gone once.
    void expect_in_step(const std::string& reply) {
        for (const char* name : {"Mia", "Leo", "Ada"}) {
            ASSERT_EQ(named_here(name), 1) << name;
            EXPECT_EQ(named_there(name), 1) << name;
            EXPECT_FALSE(Profiles::user_id_is_local(child(name).guid)) << name;
        }
        EXPECT_EQ(on_server("Ada").avatartoken, "fox");
        std::multiset<std::string> pictures = {"frog", "newt", "owl"};
        if (fish_stays(reply)) pictures.insert("fish");
        EXPECT_EQ(pictures_of("Mia"), pictures);
        const auto mia_there = on_server("Mia");
        EXPECT_EQ(mia_there.pictures.size(), pictures.size());
        EXPECT_EQ(save_of("Mia"), "evening");
        EXPECT_EQ(save_of("Leo"), "Leo's evening");
        EXPECT_EQ(mark_of_save_on_server(on_server("Leo")), "Leo's evening");
        EXPECT_TRUE(engine::file_exists(Paths::get_avatar_path("fox")));

        // What the server refuses for good is set aside; the rest has gone.
        const std::string mia = child("Mia").guid;
        const bool set_aside = refused_for_good(reply);
        const std::pair<const char*, std::string> folders[] = {
            {"delete-picture", hub().paths().gallery_deletion_folder(mia)},
            {"complete-challenge", hub().paths().challenges_completion_folder(mia)},
            {"reaction-seen", hub().paths().challenges_reaction_notified_folder(mia)},
            {"play-session", hub().paths().play_sessions_folder(mia)},
            {"skill-event", hub().paths().skills_events_folder(mia)},
        };
        for (const auto& [route, folder] : folders) {
            EXPECT_THAT(engine::list_files(folder), IsEmpty()) << route;
            const bool refused_here = set_aside && route == std::string_view(GetParam());
            EXPECT_EQ(engine::list_files(folder + "_refused").size(), refused_here ? 1u : 0u) << route;
        }
        EXPECT_THAT(engine::list_files(hub().paths().gallery_unsynced_folder(mia)), IsEmpty());
        const bool session_refused = set_aside && GetParam() == std::string_view("play-session");
        EXPECT_EQ(mia_there.play_sessions.size(), session_refused ? 0u : 1u);
        if (!set_aside || GetParam() != std::string_view("complete-challenge"))
            EXPECT_TRUE(challenge_done(mia_there, "101"));
        if (!set_aside || GetParam() != std::string_view("reaction-seen")) EXPECT_FALSE(reaction_waits(mia_there));

        // Nothing goes again.
        const std::size_t before = server->calls().size();
        EXPECT_TRUE(start_and_sync(online));
        const auto calls = server->calls();
        for (auto call = calls.begin() + before; call != calls.end(); ++call) {
            for (const char* once : {"register", "set-hand", "set-avatar", "delete-picture", "put-picture",
                                     "complete-challenge", "reaction-seen", "play-session", "skill-event"})
                EXPECT_NE(*call, once) << "sent again";
        }
    }

    bool fish_stays(std::string_view reply) const {
        return refused_for_good(reply) && GetParam() == std::string_view("delete-picture");
    }

    /// The server's record of a child of that name, or an empty one.
    sim::Database::Player player_named(std::string_view name) const {
        for (const auto& player : server->database().players)
            if (player.nickname == name) return player;
        return {};
    }
    static bool challenge_done(const sim::Database::Player& player, std::string_view message) {
        return std::ranges::any_of(player.challenges,
                                   [&](const auto& c) { return c.message == message && c.isaccomplished; });
    }
    static bool reaction_waits(const sim::Database::Player& player) {
        return std::ranges::any_of(player.challenges, [](const auto& c) { return c.reaction_waiting; });
    }
};

TEST_P(EveryReplyOnEveryRoute, LosesNothingHoldsNobodyAndSendsEachRecordOnceAfterARealSuccess) {
    // The route has work to do in this start.
    restore();
    start_and_sync(online);
    ASSERT_GT(calls_to(GetParam()), 0) << GetParam() << " is not called in this start";

    for (const char* reply : replies) {
        SCOPED_TRACE(fmt::format("{} answered {}", GetParam(), reply));
        start_against(reply);
        EXPECT_EQ(hub().fields()._users.size(), 3u);
        expect_nothing_lost(reply);
        server->command("heal");
        EXPECT_TRUE(start_and_sync(online));
        expect_in_step(reply);
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryReplyOnEveryRoute, testing::ValuesIn(routes), route_name);

/// Zoe, made on a tablet and a board that have never been online, with her save and a picture. Their first start also
/// confirms the board and registers the tablet with the consent service.
class EveryReplyOnAFirstStart : public EveryReply {
protected:
    EveryReplyOnAFirstStart() {
        server->command("consent grant");
        start_and_sync(offline);
        register_child("Zoe");
        hub().saves().store_save_game(save_document("Zoe's"), 0, false);
        draw("frog", frog);
        take_snapshot();
    }

    void expect_zoe_whole() {
        ASSERT_EQ(named_here("Zoe"), 1);
        EXPECT_EQ(save_of("Zoe"), "Zoe's");
        EXPECT_THAT(pictures_of("Zoe"), UnorderedElementsAre("frog"));
    }
};

TEST_P(EveryReplyOnAFirstStart, LosesNothingAndHoldsNobody) {
    restore();
    start_and_sync(online);
    ASSERT_GT(calls_to(GetParam()), 0) << GetParam() << " is not called in this start";

    for (const char* reply : replies) {
        SCOPED_TRACE(fmt::format("{} answered {}", GetParam(), reply));
        start_against(reply);
        expect_zoe_whole();
        server->command("heal");
        EXPECT_TRUE(start_and_sync(online));
        expect_zoe_whole();
        EXPECT_FALSE(Profiles::user_id_is_local(child("Zoe").guid));
        EXPECT_EQ(named_there("Zoe"), 1);
        EXPECT_EQ(on_server("Zoe").pictures.size(), 1u);
        EXPECT_EQ(mark_of_save_on_server(on_server("Zoe")), "Zoe's");
    }
}

const char* const first_start_routes[] = {"confirm-board", "consent-register"};

INSTANTIATE_TEST_SUITE_P(, EveryReplyOnAFirstStart, testing::ValuesIn(first_start_routes), route_name);

}  // namespace
}  // namespace vexo
