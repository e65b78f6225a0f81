#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace engine {
class Component;
}

namespace vexo {

class Gallery;
class KWS;
class LoggedUser;
class Paths;
class RestCalls;
struct Session;
struct Local_Gallery_Element;
enum class Upload;

/// The offline queues: work is stored first, one file a request in a folder of the child's, and deleted once the
/// backend has accepted it. Each queue has its sender, one routine for all users together, which stops at its first
/// failure; waking one that runs does nothing. A `user` left out is the logged-in one.
class Queues {
public:
    using Routine = engine::Routine;

    Queues(const LoggedUser& user, Session& session, const Paths& paths, RestCalls& rest_calls, Gallery& gallery,
           const KWS& kws, engine::Component& owner)
        : user_(user),
          session_(session),
          paths_(paths),
          rest_calls_(rest_calls),
          gallery_(gallery),
          kws_(kws),
          owner_(owner) {}
    /// The newest hub's. Throws when there is none.
    static Queues& instance();

    bool register_play_session(const std::string& start_utc_date, const std::string& end_utc_date,
                               float completion_percentage, std::uint16_t achievements_completed,
                               std::uint16_t achievements_total);
    bool create_play_session_json(const std::string& start_utc_date, const std::string& end_utc_date,
                                  float completion_percentage, std::uint16_t achievements_completed,
                                  std::uint16_t achievements_total) const;
    bool create_gallery_deletion_json(const std::string& base_name) const;
    bool create_challenge_completion_json(const std::string& challenge_guid, const std::string& content) const;
    bool create_create_challenge_reaction_notified_json(const std::string& user_guid,
                                                        const std::string& challenge_guid) const;
    void create_skills_event_json() const;

    void awake_gallery_deletion_syncer(const std::string& user = {}) { awake(gallery_deletion_sender_, user); }
    void awake_challenges_completion_syncer(const std::string& user = {}) {
        awake(challenges_completion_sender_, user);
    }
    void awake_challenge_reaction_notified_syncer(const std::string& user = {}) {
        awake(reaction_notified_sender_, user);
    }
    void awake_play_sessions_syncer(const std::string& user = {}) { awake(play_sessions_sender_, user); }
    void awake_skills_events_syncer(const std::string& user = {}) { awake(skills_events_sender_, user); }
    void awake_gallery_elements_syncer(const std::string& user = {}) { awake(gallery_elements_sender_, user); }

    bool gallery_deletion_sender_coroutine_running() const { return gallery_deletion_sender_.run.running(); }
    bool challenges_completion_sender_coroutine_running() const { return challenges_completion_sender_.run.running(); }
    bool challenge_reaction_notified_sender_coroutine_running() const {
        return reaction_notified_sender_.run.running();
    }
    bool play_sessions_sender_coroutine_running() const { return play_sessions_sender_.run.running(); }
    bool skills_events_sender_coroutine_running() const { return skills_events_sender_.run.running(); }
    bool gallery_elements_syncer_running() const { return gallery_elements_sender_.run.running(); }

    struct Sender {
        Routine (Queues::*coroutine)(std::string user_guid);
        engine::RoutineHandle run;
    };
    /// Runs the sender for this user, after any run that is under way.
    Routine drain(Sender Queues::* sender, std::string user_guid);

    Sender gallery_deletion_sender_{&Queues::gallery_deletion_sender_coroutine};
    Sender challenges_completion_sender_{&Queues::challenges_completion_sender_coroutine};
    Sender reaction_notified_sender_{&Queues::challenge_reaction_notified_sender_coroutine};
    Sender play_sessions_sender_{&Queues::play_sessions_sender_coroutine};
    Sender skills_events_sender_{&Queues::skills_events_sender_coroutine};
    Sender gallery_elements_sender_{&Queues::gallery_elements_syncer_coroutine};

private:
    using SendFile = std::function<Routine(std::string stem, std::string content, engine::Slot<Upload> outcome)>;
    using Readable = bool (*)(std::string_view content);

    void awake(Sender& sender, const std::string& user);
    /// A file that is not what `readable` wants, or that the backend refuses, is set aside, and the rest go on.
    Routine send_queue(std::string folder, Readable readable, SendFile send_file);
    Routine gallery_deletion_sender_coroutine(std::string user_guid);
    Routine challenges_completion_sender_coroutine(std::string user_guid);
    Routine challenge_reaction_notified_sender_coroutine(std::string user_guid);
    Routine play_sessions_sender_coroutine(std::string user_guid);
    Routine skills_events_sender_coroutine(std::string user_guid);
    Routine gallery_elements_syncer_coroutine(std::string user_guid);
    Routine upload_under_any_name(std::string user_guid, Local_Gallery_Element element, engine::Slot<Upload> result);

    const LoggedUser& user_;
    Session& session_;
    const Paths& paths_;
    RestCalls& rest_calls_;
    Gallery& gallery_;
    const KWS& kws_;
    engine::Component& owner_;
};

}  // namespace vexo
