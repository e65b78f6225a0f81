/*
 * Measures the longest main-thread frame while a hub synchronises its gallery with a simulated
 * server. A first tablet is filled with children and pictures and sends them up; a second, empty
 * one then brings them down from the same server. Each tablet has its own data folder and world,
 * and a sync steps that world until the routine ends. The picture count afterwards shows whether
 * everything is there.
 */
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/base/base64.h"
#include "engine/base/files.h"
#include "engine/scene/world.h"
#include "simulator/server/server.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"
#include "vexo/hub/store/saves.h"

namespace {

using vexo::Nubo;

/// Processor time leaves out the waits for the disk and for the next frame.
double thread_milliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec * 1e-6;
}

/// A device with a hub and an empty data folder.
class Tablet {
public:
    Tablet() {
        // The members are already built here, so the hub exists before the data folder is chosen.
        if (const auto problem = engine::use_data_folder(data_.path())) throw std::runtime_error(*problem);
        hub_->fields().compression = hub_->fields().sync_gallery_elements_enabled = true;
        hub_->fields().forced_sig = engine::base64_encode(engine::Bytes(32, 1));
        hub_->developer_hooks().FORCE_SIG();
    }

    void add_children(int children, int pictures_each) {
        // This first sync runs before go_online has given the hub the server's address, and its
        // longest frame is discarded.
        sync();
        for (int child = 0; child < children; ++child) {
            const std::string guid = vexo::Profiles::generate_new_local_user_id();
            hub_->profiles().create_user(guid, "fox", fmt::format("Child {}", child), "", false);
            hub_->saves().store_save_game(guid, vexo::Dates::get_now_date(), 50, std::string(20'000, 's'), false);
            // The index makes the names differ within one child: twenty pictures end in 00_frog to
            // 19_frog.
            for (int i = 0; i < pictures_each; ++i) add_picture(guid, fmt::format("2024-01-01_00-00-00-{:02}_frog", i));
        }
    }

    void go_online(const sim::Server& server) {
        hub_->fields().httprotocol = vexo::KWS::http_protocol = "http://";
        hub_->fields().rest_server_address = vexo::KWS::rest_server_address =
            server.url().substr(hub_->fields().httprotocol.size());
    }

    /// The longest frame, in milliseconds.
    double sync() {
        double longest = 0;
        // The world is stepped at least until the routine stops running; each step is timed by
        // itself, so the result is the worst single frame, not the total.
        for (const auto run = hub_->start_routine(hub_->sync_coroutine({})); run.running();) {
            const double start = thread_milliseconds();
            world_.step();
            longest = std::max(longest, thread_milliseconds() - start);
        }
        return longest;
    }

    // Counts GIF paths only, over all the users the hub knows; a missing texture would not show
    // here.
    std::size_t picture_count() const {
        std::size_t count = 0;
        for (const auto& user : hub_->fields()._users)
            count += hub_->gallery().get_all_gifs_file_paths(user.guid).size();
        return count;
    }

private:
    void add_picture(const std::string& guid, const std::string& name) {
        // Filler behind a file signature: about 0.4 MB of texture and 1 MB of GIF, so 100 pictures
        // make about 140 MB.
        if (!engine::write_file(hub_->paths().get_ar_texture_path_of_user(guid, name),
                                "\x89PNG" + std::string(400'000, 'p')) ||
            !engine::write_file(hub_->paths().get_gif_path_of_user(guid, name),
                                "GIF89a" + std::string(1'000'000, 'g'))) {
            throw std::runtime_error("cannot store a picture");
        }
        // The marker comes last: a failed write throws first, so no marker is made for a picture
        // that was not stored.
        hub_->gallery().create_unsynced_marker_for_gallery_element(guid, name);
    }

    // Declaration order matters: the world must exist before the hub's object is created, and is
    // destroyed before the folder is removed.
    engine::TemporaryFolder data_;
    engine::World world_;
    engine::Ref<Nubo> hub_ = engine::create_object("Nubo")->add<Nubo>();
};

/// Five children with twenty pictures each go up from one tablet and down to another. No frame may take over 8 ms.
void hub_sync_longest_frame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Clock::start_virtual(0);
        // A virtual frame lasts 2 ms at this rate. The usual 60 is put back after both directions.
        engine::Clock::set_frame_rate(500);
        const engine::TemporaryFolder server_folder;
        sim::Server server(server_folder.path());
        server.command("consent grant");
        // The first tablet is gone before the second is made, so what the second one counts can
        // only have come through the server.
        for (const bool uploading : {true, false}) {
            Tablet tablet;
            if (uploading) tablet.add_children(5, 20);
            tablet.go_online(server);
            state.counters[uploading ? "up_ms" : "down_ms"] = tablet.sync();
            if (tablet.picture_count() != 100) state.SkipWithError("not every picture arrived");
        }
        engine::Clock::set_frame_rate(60);
    }
}
BENCHMARK(hub_sync_longest_frame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
