// uses: vexo_hub

#include <cstdlib>

#include "engine/base/files.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/saves.h"

/// The input turns up as a later save beside a good one. Either it is read, or the good one is and it is kept aside.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::TemporaryFolder folder;
    static const bool failed = engine::use_data_folder(folder.path()).has_value();
    engine::set_console_log_level(engine::LogLevel::exception);

    for (const bool compression : {false, true}) {
        vexo::Nubo hub;
        hub.fields().compression = compression;
        hub.fields().family_id = "family";
        const std::string input_path = hub.paths().compute_save_game_path("child", "2024-01-02_00-00-00-00");
        if (failed || !hub.saves().store_save_game("child", "2024-01-01_00-00-00-00", 0, "good", false) ||
            !engine::write_file(input_path, engine::ByteView(data, size)))
            std::abort();

        vexo::REST_Save_Game record;
        const auto read = hub.saves().read_save_game("child", record);
        const bool kept_aside =
            engine::list_files(hub.paths().user_folder("child") + "/savegame_unreadable").size() == 1;
        if (!read || (kept_aside ? *read != "good" : hub.saves().save_game_path("child") != input_path)) std::abort();
        engine::remove_path(hub.paths().family_folder());
    }
    return 0;
}
