/*
 * Builds the world that the hub's tests run in: a simulated tabletop with a board, a simulated
 * server, and one data folder for each tablet name. start() replaces the running world with a
 * fresh one on the chosen folder, links the board and, when online, points the hub at the server;
 * sync() then runs one synchronisation to its end. Server and folders outlive each world, which is
 * what makes a restart or a second tablet possible. The remaining helpers create children, saves
 * and drawings as small texts with a recognisable word in them, and read that word back from
 * either side.
 */
#include "tests/vexo/hub/hub_test.h"

#include <nlohmann/json.hpp>

#include "sdk/components/nubo_info.h"
#include "sdk/host/nubo_host.h"
#include "simulator/board/tabletop.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"

namespace vexo {

// Runs before the constructor of a derived fixture, which can therefore already send commands to
// the server.
HubTest::HubTest() {
    // The failures are the tests' own doing.
    engine::set_console_log_level(engine::LogLevel::exception);
    server.emplace(server_folder.path());
}

// The world goes first, in whatever order the members are declared, so that nothing in it still
// uses the server or the folders while they are taken down.
HubTest::~HubTest() { world.reset(); }

// Has to return void, because ASSERT_ macros cannot be used in a function that returns a value;
// start_and_sync() adds the result.
void HubTest::start(Network network, const std::string& tablet, const std::string& board) {
    // The old world must be gone before the data folder changes, or its last writes could land in
    // another tablet's folder.
    world.reset();
    ASSERT_FALSE(engine::use_data_folder(folder_of(tablet)));
    world.emplace();
    // Each request takes at least one frame of real time.
    engine::Clock::set_frame_rate(500);

    auto& table = world->system<sim::Tabletop>();
    table.set_boards({board});
    table.offer_bluetooth();
    spawn(R"(HostConfig: {ConnectionMode: BLE})");
    engine::instantiate(engine::Template::load("hub"));
    hub().front_end().popup_manager.AskTrackingPermission = [this](engine::Slot<bool> confirmed) -> engine::Routine {
        ++consent_prompts;
        co_await engine::next_frame();
        *confirmed = true;
    };
    if (network == online) {
        hub().fields().httprotocol = KWS::http_protocol = "http://";
        hub().fields().rest_server_address = KWS::rest_server_address =
            server->url().substr(hub().fields().httprotocol.size());
    }

    step();
    nubo::NuboHost::Instance()->Scan();
    // Linking is tried again on each pass, since the scan needs some frames before it finds the
    // board.
    ASSERT_TRUE(run_until([&] { return nubo::NuboHost::Instance()->LinkControllerBLE_Name(board); }));
    // The address of the board arrives some time after the link, and a test that began earlier
    // would see a board without one.
    ASSERT_TRUE(run_until([] { return !hub().board().dlv_info->MAC_Address_str().empty(); }));
}

// Waits for the callback and then steps ten more frames, so that a second report would be caught
// by the size check. The list is shared because the callback can outlive this call if the wait
// runs out. With no report at all, `at(0)` throws and the test fails.
bool HubTest::sync() {
    const auto results = std::make_shared<std::vector<bool>>();
    hub().sync([results](bool success) { results->push_back(success); });
    EXPECT_TRUE(run_until([&] { return !results->empty(); }, 300));
    step(10);
    EXPECT_EQ(results->size(), 1u);
    return results->at(0);
}

bool HubTest::start_and_sync(Network network, const std::string& tablet, const std::string& board) {
    start(network, tablet, board);
    return sync();
}

// Loads the new child as soon as it exists, so the child registered last is the current one for
// the saves and drawings that follow.
void HubTest::register_child(const std::string& name, const std::string& avatar) {
    run(hub().profiles().create_user(name, avatar,
                                     [](const Local_User_Data& user) { hub().profiles().load_user(user.guid); }));
}

Local_User_Data HubTest::child(const std::string& name) const {
    // A registration whose reply was lost leaves a namesake who has never chosen an avatar.
    for (const Local_User_Data& user : hub().fields()._users) {
        if (user.name == name && !user.avatar_guid.empty()) return user;
    }
    throw std::runtime_error("this tablet has no " + name);
}

// Matches by id and not by name, so it finds the player that this tablet's child is joined to. It
// throws for a child who still has a local id, since no player has that token.
sim::Database::Player HubTest::on_server(const std::string& name) const {
    for (const auto& player : server->database().players) {
        if (player.playertoken == child(name).guid) return player;
    }
    throw std::runtime_error("the server has no " + name);
}

// Makes the smallest complete save, with `mark` as its one string value, which save_of_user()
// reads back. The ordered type keeps the fields in the order written here.
std::string save_document(std::string_view mark) {
    const nlohmann::ordered_json table{{"m_keys", nlohmann::json::array()}, {"m_values", nlohmann::json::array()}};
    return nlohmann::ordered_json{{"saved_session_id", 1},
                                  {"current_user_id", ""},
                                  {"int_data", table},
                                  {"float_data", table},
                                  {"string_data", {{"m_keys", {"mark"}}, {"m_values", {mark}}}}}
        .dump();
}

std::string HubTest::save_of_user(const std::string& guid) const {
    REST_Save_Game record;
    const std::string text = hub().saves().read_save_game(guid, record).value_or("no save");
    // With exceptions turned off, a text that is not JSON gives a value that is no object. The raw
    // text is then returned, so a failed comparison shows what was really stored.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    return document.is_object() && document.contains("string_data")
               ? document["string_data"]["m_values"].at(0).get<std::string>()
               : text;
}

// Writes a picture as two short texts that share the subject, then marks it as unsynced.
// pictures_of() later compares the two files to detect a mixed-up or broken pair.
void HubTest::draw(const std::string& subject, const std::string& base_name) {
    put_file(hub().paths().get_ar_texture_path_of_user({}, base_name), "\x89PNG " + subject);
    put_file(hub().paths().get_gif_path_of_user({}, base_name), "GIF89a " + subject);
    hub().gallery().create_unsynced_marker_for_gallery_element(base_name);
}

void HubTest::complete_a_challenge_that_has_a_reaction(const std::string& name) {
    server->command("challenge " + name + " 100");
    server->command("challenge " + name + " 101");
    // Each sync hands over one step: this one brings the challenges to the tablet, the next sends
    // the completion that the reaction needs, and the last fetches the reaction. Challenge 101 is
    // left open for the caller.
    sync();
    hub().developer_hooks().complete_challenge(100);
    sync();
    server->command("react " + name + " 100 2");
    sync();
}

// Joins synced and unsynced pictures in a multiset, so that a picture present twice is counted
// twice.
std::multiset<std::string> HubTest::pictures_of(const std::string& name) const {
    const std::string guid = child(name).guid;
    std::vector<Local_Gallery_Element> elements, unsynced;
    hub().gallery().get_local_gallery_elements(guid, elements, unsynced);
    elements.insert(elements.end(), unsynced.begin(), unsynced.end());

    std::multiset<std::string> subjects;
    for (const Local_Gallery_Element& element : elements) {
        const std::string png = *engine::read_text(hub().paths().get_ar_texture_path_of_user(guid, element.name));
        // Takes what follows the first space: "PNG frog" with its leading byte gives "frog".
        const std::string subject = png.substr(png.find(' ') + 1);
        const bool whole =
            engine::read_text(hub().paths().get_gif_path_of_user(guid, element.name)) == "GIF89a " + subject;
        subjects.insert(whole ? subject : "damaged");
    }
    return subjects;
}

// World and server are shut down first so that no file changes during the copy, and older copies
// are removed so that nothing of them is mixed in. Just the folder of "tablet" is kept, not those
// of other tablets. The server stays down until restore().
void HubTest::take_snapshot() {
    world.reset();
    server.reset();
    engine::remove_path(snapshot.path() + "/tablet");
    engine::remove_path(snapshot.path() + "/server");
    Paths::DirectoryCopy(folder_of("tablet"), snapshot.path() + "/tablet", true);
    Paths::DirectoryCopy(server_folder.path(), snapshot.path() + "/server", true);
}

void HubTest::restore() {
    world.reset();
    server.reset();
    engine::remove_path(folder_of("tablet"));
    engine::remove_path(server_folder.path());
    Paths::DirectoryCopy(snapshot.path() + "/tablet", folder_of("tablet"), true);
    Paths::DirectoryCopy(snapshot.path() + "/server", server_folder.path(), true);
    // The server starts only after its folder is back in place. No world is started, so the caller
    // goes on with start().
    server.emplace(server_folder.path());
}

// Counts the calls since this server object was created, so a test that needs one stretch of them
// takes the difference.
int HubTest::calls_to(const std::string& route) const { return std::ranges::count(server->calls(), route); }

}  // namespace vexo
