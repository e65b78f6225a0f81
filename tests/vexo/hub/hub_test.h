#pragma once

#include <gmock/gmock.h>

#include <set>

#include "simulator/server/server.h"
#include "tests/support/world_test.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/profiles.h"

namespace vexo {

/// The content's hub on a tablet that is linked to a simulated board, and the stand-in server.
class HubTest : public support::WorldTest {
protected:
    HubTest();
    ~HubTest() override;

    enum Network { offline, online };

    /// Starts the app afresh on the tablet of that name, up to the synchronisation.
    void start(Network network, const std::string& tablet = "tablet", const std::string& board = "Nubo");
    /// What the callback was told. The test fails unless it is called exactly once.
    bool sync();
    bool start_and_sync(Network network, const std::string& tablet = "tablet", const std::string& board = "Nubo");

    /// Registers a child and logs it in.
    void register_child(const std::string& name, const std::string& avatar = "fox");
    void log_in(const std::string& name) { hub().profiles().load_user(child(name).guid); }
    /// Throws when there is none.
    Local_User_Data child(const std::string& name) const;
    sim::Database::Player on_server(const std::string& name) const;
    /// The mark of the save-game document that the child's save holds, or else its whole text.
    std::string save_of(const std::string& name) const { return save_of_user(child(name).guid); }
    std::string save_of_user(const std::string& guid) const;

    /// Gives the logged child a picture that is not uploaded yet. Its files begin like real ones and then say
    /// `subject`.
    void draw(const std::string& subject, const std::string& base_name);
    /// Gives the child, who is logged in, challenges 100 and 101; she completes 100, and her parent reacts to it.
    void complete_a_challenge_that_has_a_reaction(const std::string& name);
    /// The subjects of a child's whole and undamaged pictures.
    std::multiset<std::string> pictures_of(const std::string& name) const;

    /// Ends the app and the server, and keeps the tablet's data and the server's for `restore`.
    void take_snapshot();
    /// Puts both back as they were, and starts the server again on them.
    void restore();

    static Nubo& hub() { return *Nubo::instance; }
    std::string folder_of(const std::string& tablet) const { return tablets + tablet; }
    int calls_to(const std::string& route) const;

    /// Where the tablets keep their data: deep enough in `data` for a path that leads out of it to end up where a test
    /// can see it.
    std::string tablets = data.path() + "/1/2/3/4/5/";
    engine::TemporaryFolder server_folder;
    engine::TemporaryFolder snapshot;
    std::optional<sim::Server> server;
    int consent_prompts = 0;
};

/// A save game such as the game writes, whose only text is a mark that tells it apart.
std::string save_document(std::string_view mark);

inline void put_file(const std::string& path, std::string_view text) { ASSERT_TRUE(engine::write_file(path, text)); }

}  // namespace vexo
