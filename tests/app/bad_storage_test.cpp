/*
 * Plays the real app on a data folder that is damaged, full or read-only, and checks its log and
 * the files it leaves. SetUp makes a sound folder by playing a first run and keeps its content in
 * memory. The tests then compare the folder with that copy, or rebuild it from there. A run also
 * fails if the app's exit code is not zero.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/base/random.h"
#include "tests/app/child.h"

namespace {

using support::Child;
using support::include;
using testing::HasSubstr;

/// A data folder in which Mia and Leo each have a profile and a save.
class BadStorage : public testing::Test {
protected:
    using Files = std::map<std::string, std::string>;

    void SetUp() override {
        Child app({"nubo-play", "--data", data.path(), "a.play"}, include("shell/common/first_run.play") + R"(
                      tap ProfileButton
                      tap "Switch player"
                      tap "New player"
                      type Leo
                      tap "Next"
                      tap "OK"
                  )" + include("shell/common/finish_registration.play"));
        ASSERT_EQ(app.exit_code(), 0) << app.output();
        sound = read_files();
        for (const auto& [path, content] : sound) {
            if (path.find("LOCAL_USER_") != path.npos && content.find("\"Leo\"") != content.npos) {
                leo = path.substr(path.find("LOCAL_USER_"));
            }
        }
        // An empty id is found in every path, so leos_files would return the whole folder and the
        // comparisons would mean something else.
        ASSERT_FALSE(leo.empty());
    }

    Files read_files() const {
        Files files;
        for (const std::string& path : engine::list_files_recursively(data.path())) {
            files[path] = engine::read_text(data.path() + '/' + path).value();
        }
        return files;
    }

    Files leos_files() const {
        Files files = read_files();
        std::erase_if(files, [&](const auto& file) { return file.first.find(leo) == file.first.npos; });
        return files;
    }

    /// Starts the app by way of `wrapper`, and returns its log.
    std::string play(std::vector<std::string> wrapper, const std::string& script) const {
        // The app's command goes after the wrapper's own words, so `env` simply runs it and the
        // shell script receives it as "$@".
        wrapper.insert(wrapper.end(), {support::built("nubo-play"), "--data", data.path(), "a.play"});
        Child app(wrapper, script);
        EXPECT_EQ(app.exit_code(), 0) << app.output();
        return app.output();
    }

    static constexpr const char* to_profiles = "until PopupManager.active_type == PROFILE_SELECT 60\n";
    static constexpr const char* as_mia = "tap \"Mia\"\nuntil Nubo.UserLoggedIn == true\nwait 3\n";

    engine::TemporaryFolder data;
    Files sound;
    std::string leo;  ///< His id.
};

using Damage = std::string (*)(const std::string&);

std::string emptied(const std::string&) { return ""; }
std::string cut_short(const std::string& content) { return content.substr(0, content.size() / 2); }
// The 16 extra bytes make sure that even an empty file gets some noise.
std::string filled_with_noise(const std::string& content) {
    engine::Random random;
    std::string noise(content.size() + 16, 0);
    for (char& byte : noise) byte = static_cast<char>(random.bits());
    return noise;
}

class DamagedFile : public BadStorage, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsReportedAndCostsNoOtherChildAnything) {
    const Files leos = leos_files();
    bool avatar_tried = false;
    for (const auto& [path, content] : sound) {
        // Leo's own files are left alone, as they are what must survive. Of the avatars only the
        // first is damaged: std::exchange gives false once and true from then on, and is reached
        // only for paths under avatars/.
        if (leos.contains(path) || (path.starts_with("avatars/") && std::exchange(avatar_tried, true))) continue;
        SCOPED_TRACE(path);
        // The folder is built anew for each file, since the run before may have changed or
        // repaired it.
        ASSERT_TRUE(engine::remove_path(data.path()));
        for (const auto& [other, kept] : sound) {
            ASSERT_TRUE(engine::write_file(data.path() + '/' + other, other == path ? GetParam()(content) : kept));
        }

        // With her own profile damaged, Mia may not be there to tap, so that script ends once Leo
        // is on the screen.
        const bool is_profile = content.find("\"Mia\"") != content.npos && path.find("LOCAL_USER_") != path.npos;
        const bool is_last_board = path == "LastKeyboardConnect.txt";
        const std::string log =
            play({"env"}, (is_last_board ? include("shell/common/pick_board.play") : "") + to_profiles +
                              "until Screen.texts contains Leo\n" + (is_profile ? "" : as_mia));
        EXPECT_EQ(leos_files(), leos);

        // These are a mere marker, a log that is only added to, and a name that any text may be.
        const bool is_never_parsed = is_last_board || path.ends_with("_initialized") || path.ends_with(".jsonl");
        if (!is_never_parsed) EXPECT_THAT(log, testing::ContainsRegex("(error|warning): "));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedFile, testing::Values(emptied, cut_short, filled_with_noise));

// The shell ignores XFSZ, and the app inherits that through exec, so a write beyond the limit of
// zero fails with an error instead of killing the process. With pipefail the app's exit code
// counts and not just that of `cat`. The lone "-" fills $0, so that "$@" begins with the app.
TEST_F(BadStorage, AFullDiskIsReportedAndTheOldFilesStay) {
    // No file may grow, so the log has to leave through a pipe.
    const std::string log =
        play({"bash", "-o", "pipefail", "-c", R"((trap '' XFSZ; ulimit -f 0; exec "$@") 2>&1 | cat)", "-"},
             std::string(to_profiles) + as_mia + "tap ProfileButton\ntap \"Switch player\"\nwait 1");
    EXPECT_THAT(log, HasSubstr("Cannot write"));
    EXPECT_EQ(read_files(), sound);
}

TEST_F(BadStorage, AReadOnlyFolderIsReportedAndTheAppPlaysOn) {
    ASSERT_EQ(Child({"chmod", "-R", "a-w", data.path()}).exit_code(), 0);
    // Root would write all the same.
    using Words = std::vector<std::string>;
    // Taking dac_override out of the bounding set keeps root's app from getting it at exec, so the
    // folder's permissions bind it as they do other users.
    const std::string log = play(geteuid() == 0 ? Words{"setpriv", "--bounding-set=-dac_override"} : Words{"env"},
                                 std::string(to_profiles) + as_mia);
    // Given back before the checks, so that the temporary folder can be deleted whatever they
    // find.
    ASSERT_EQ(Child({"chmod", "-R", "u+w", data.path()}).exit_code(), 0);
    EXPECT_THAT(log, HasSubstr("cannot write to the data folder"));
    EXPECT_EQ(read_files(), sound);
}

}  // namespace
