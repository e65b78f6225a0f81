/*
 * Carries out debug commands on the hub's own parts, which are held by reference and must outlive
 * this object. The commands act on real data: they overwrite the save, mark challenges as
 * completed and add files to the gallery. Results and most failures go to the log.
 */
#include "vexo/hub/developer_hooks.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/session.h"
#include "vexo/hub/store/gallery.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"
#include "vexo/hub/sync/challenges.h"

namespace vexo {

void DeveloperHooks::debug_battery() const {
    engine::log_info("Cached {} - Real {}", parts_.board.get_battery_level(), parts_.board.get_battery_level());
}

void DeveloperHooks::FORCE_SIG() { parts_.session.force_sig = true; }

void DeveloperHooks::test_read_save() {
    engine::log_info("read save game:\n{}", parts_.saves.read_save_game().value_or(""));
}

void DeveloperHooks::test_store_save_game() {
    HubFields& fields = parts_.fields;
    // The listener is added only while the event has none, so that repeated calls do not log one
    // upload several times.
    if (fields.on_upload_completion_test.empty()) {
        fields.on_upload_completion_test.add(parts_.owner, [](bool success) {
            engine::log_info("save game completion success: {}", success ? "True" : "False");
        });
    }
    parts_.saves.store_save_game("test save game", 0, true,
                                 [&fields](bool success) { fields.on_upload_completion_test(success); });
}

void DeveloperHooks::complete_challenge(int v) {
    for (const std::string& path : Paths::files_of(parts_.paths.challenges_folder())) {
        // The file's text is the challenge's number and its stem the token. A file abc that holds
        // 1 is marked by complete_challenge(1). An unreadable file matches nothing.
        if (engine::read_text(path) == std::to_string(v)) parts_.challenges.mark_challenge_completion(file_stem(path));
    }
}

void DeveloperHooks::debug_duplicate_gallery_elements(int add_count) const {
    Gallery& gallery = parts_.gallery;
    const Paths::Texts gifs = gallery.get_all_gifs_file_paths();
    if (gifs.empty()) return engine::log_error("there is no gallery element to duplicate");
    std::string date, identifier;
    const auto texture =
        engine::read_bytes(gallery.get_ar_texture_path_associated_to_gif(gifs.back(), date, identifier));
    const auto gif = engine::read_bytes(gifs.back());
    // Both sources are read before anything is written, so a failure here leaves the gallery as it
    // was.
    if (!texture || !gif) return engine::log_error("cannot read {} or its texture", gifs.back());

    for (int i = 0; i < add_count; ++i) {
        std::string gif_path, texture_path;
        gallery.compute_and_grab_new_ar_customized_gif_and_texture_paths(identifier, gif_path, texture_path);
        // The first failed write ends the run; copies made before it stay.
        if (!engine::write_file(gif_path, *gif) || !engine::write_file(texture_path, *texture)) return;
    }
}

engine::Routine DeveloperHooks::rest_create_challenge_for_beta(std::string, std::string, engine::Slot<bool>) {
    co_return;
}

}  // namespace vexo
