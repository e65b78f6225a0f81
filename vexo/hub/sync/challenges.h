#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {
class Component;
}

namespace vexo {

class LoggedUser;
class Paths;
class Queues;
class RestCalls;
struct Session;
struct Challenges_Reactions;

/// The challenges that the backend offers a child and the reactions of the child's parents, kept in the child's
/// folders, and brought up to date with the backend while the child plays. A `user` left out is the logged-in one.
class Challenges {
public:
    using Texts = std::vector<std::string>;
    using Routine = engine::Routine;

    Challenges(const LoggedUser& user, Session& session, const Paths& paths, RestCalls& rest_calls, Queues& queues,
               engine::Component& owner)
        : user_(user), session_(session), paths_(paths), rest_calls_(rest_calls), queues_(queues), owner_(owner) {}
    /// The newest hub's. Throws when there is none.
    static Challenges& instance();

    /// The tokens and the contents of the first three, in the backend's order.
    std::array<Texts, 2> get_all_challenges(const std::string& user = {}) const;
    Challenges_Reactions get_all_challenges_reactions(const std::string& user = {}) const;
    bool mark_challenge_completion(const std::string& challenge_guid);
    bool mark_challenge_reaction_notified(const std::string& challenge_guid);
    bool mark_challenge_reaction_notified(const std::string& user_guid, const std::string& challenge_guid);
    void delete_challenges(const std::string& user_guid) const;
    void delete_challenges_reactions(const std::string& user_guid) const;
    void delete_challenge_reaction(const std::string& user_guid, const std::string& challenge_guid) const;
    Routine sync_challenges_coroutine(std::string user_guid);
    Routine sync_challenges_reactions_coroutine(std::string user_guid);
    Routine sync_challenges_and_reactions_periodically(std::string user_guid);
    /// Runs the periodic sync for the logged-in child, in place of any other.
    void start_periodic_sync();

private:
    const LoggedUser& user_;
    Session& session_;
    const Paths& paths_;
    RestCalls& rest_calls_;
    Queues& queues_;
    engine::Component& owner_;
    engine::RoutineHandle periodic_sync_;
};

}  // namespace vexo
