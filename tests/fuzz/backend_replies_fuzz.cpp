// uses: vexo_hub

#include <cstdlib>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "vexo/hub/backend/game_records.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/backend/records.h"
#include "vexo/hub/backend/redaction.h"
#include "vexo/hub/version.h"

namespace {

using namespace vexo;

// abort ends the run as a crash the fuzzer records, and unlike assert it stays in builds with
// NDEBUG.
void require(bool holds) {
    if (!holds) std::abort();
}

/// Whatever is read can be written, and reads back the same.
template <class... Records>
void check_records(std::string_view reply) {
    // A reply that can't be read as this record is skipped. The first writing may differ from the
    // reply, as values of a wrong type are ignored, so the text compared is that of a second round
    // trip.
    const auto check = [](const auto& record) {
        if (!record) return;
        const std::string written = to_json(*record);
        require(to_json(from_json<std::remove_cvref_t<decltype(*record)>>(written).value()) == written);
    };
    (check(from_json<Records>(reply, WrongType::ignore)), ...);
}

/// No id that could lead out of a folder gets through.
template <class Record>
void check_list(std::string_view reply, const char* key, std::string Record::* id) {
    std::vector<Record> records;
    // Whatever records this call leaves in the vector are checked, even if there are none.
    list_from_json(reply, key, records);
    for (const Record& record : records) require(engine::is_safe_name(record.*id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::set_console_log_level(engine::LogLevel::exception);
    const std::string_view reply = engine::text_of({data, size});
    check_records<REST_Success, REST_Bad_Response, REST_Connection_Result, REST_Board_Status, REST_User_Data,
                  REST_Save_Date, REST_Save_Game, REST_Challenge_Answer, REST_Auth_Response, REST_Registration_Result,
                  REST_Query_Permissions, Last_Mandatory_Version>(reply);
    check_list(reply, "users", &REST_User_Data::playertoken);
    check_list(reply, "avatars", &REST_Avatar::avatartoken);
    check_list(reply, "screenshots", &REST_Gallery_Element::label);
    check_list(reply, "challenges", &REST_Challenge::challengetoken);
    // The same list is read as two record types, and each has its own id to check.
    check_list(reply, "challenges", &REST_Challenge_Reaction::challengetoken);

    // The output is searched, not the input: cutting "s3cret" out of "s3cs3cretret" would join the
    // rest into the secret again.
    const std::string secrets[] = {"s3cret"};
    const std::string logged = redacted(std::string(reply), secrets);
    require(logged.find('@') == std::string::npos && logged.find(secrets[0]) == std::string::npos);
    return 0;
}
