/*
 * Exercises encoding, identifiers, the locale, zip extraction and the preferences by what they
 * return, leave on disk and log. The Storage tests work below the fixture's data folder, with a
 * TemporaryFolder wherever a second one is wanted. Preferences are shared static state, and
 * use_data_folder changes which file stands behind them, so the order of calls within a test
 * matters.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "engine/base/base64.h"
#include "engine/base/device_info.h"
#include "engine/base/guid.h"
#include "engine/base/preferences.h"
#include "engine/base/sha1.h"
#include "engine/base/zip.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using Storage = support::WorldTest;

TEST(Base64, FollowsTheStandardAndRefusesWhatDoesNot) {
    // The last case gives its length because a string made from the pointer alone would end at the
    // first zero byte. Its first two groups of six bits are 62 and 63, which are written + and /.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\0\0", 4), "+/8AAA=="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64_encode(plain), encoded);
        EXPECT_EQ(text_of(base64_decode(" " + encoded + "\r\n").value()), plain);
    }
    // These lack padding, hold too few bits for a byte, go on after the padding or use a character
    // outside the alphabet.
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9-", "Zm9v!!!!"})
        EXPECT_FALSE(base64_decode(bad)) << bad;
}

TEST(Identifiers, HaveTheirStandardForms) {
    EXPECT_EQ(sha1_hex(bytes_of("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // The 4 is the version of a random GUID, and 8, 9, a or b holds the variant, whose top two
    // bits are 1 and 0.
    EXPECT_THAT(new_guid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(new_guid(), new_guid());
}

TEST(DeviceLocale, ComesFromTheEnvironment) {
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_THAT(device_locale(), testing::FieldsAre("fr", "French", "CA"));
    // The C locale names no language or region, so English with an empty region stands in.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_THAT(device_locale(), testing::FieldsAre("en", "English", ""));
    unsetenv("LC_ALL");
}

TEST_F(Storage, AnArchiveStaysInsideItsFolderAndADamagedOneIsRefused) {
    // Holds "a/kept.txt", "../escaped.txt" and "/absolute.txt", stored without compression.
    std::string archive(text_of(*base64_decode(
        "UEsDBBQAAAAAAAAAIQCGphA2BQAAAAUAAAAKAAAAYS9rZXB0LnR4dGhlbGxvUEsDBBQAAAAAAAAAIQCDFtyMAQAAAAEAAAAOAAAALi4vZXNj"
        "YXBlZC50eHR4UEsDBBQAAAAAAAAAIQCDFtyMAQAAAAEAAAANAAAAL2Fic29sdXRlLnR4dHhQSwECFAMUAAAAAAAAACEAhqYQNgUAAAAFAAAA"
        "CgAAAAAAAAAAAAAAgAEAAAAAYS9rZXB0LnR4dFBLAQIUAxQAAAAAAAAAIQCDFtyMAQAAAAEAAAAOAAAAAAAAAAAAAACAAS0AAAAuLi9lc2Nh"
        "cGVkLnR4dFBLAQIUAxQAAAAAAAAAIQCDFtyMAQAAAAEAAAANAAAAAAAAAAAAAACAAVoAAAAvYWJzb2x1dGUudHh0UEsFBgAAAAADAAMArwAA"
        "AIYAAAAAAA==")));
    ASSERT_TRUE(write_file(data.path() + "/test.zip", archive));
    // Extraction succeeds although two of the three entries are left out.
    ASSERT_TRUE(extract_zip(data.path() + "/test.zip", data.path() + "/out"));
    EXPECT_EQ(read_text(data.path() + "/out/a/kept.txt"), "hello");
    // From "out", "../escaped.txt" would land beside test.zip, so the whole data folder is listed.
    EXPECT_THAT(list_files_recursively(data.path()), testing::ElementsAre("out/a/kept.txt", "test.zip"));

    // A zip's directory lies at its end, so a file cut to 60 bytes has lost it.
    EXPECT_FALSE(read_zip(bytes_of(archive.substr(0, 60))));
    // "jello" is as long as "hello", so only the stored checksum can tell.
    archive[archive.find("hello")] = 'j';
    EXPECT_FALSE(read_zip(bytes_of(archive)));
}

TEST_F(Storage, PreferencesAreReadBackWithTheirTypesAndABatchIsWrittenAtItsEnd) {
    {
        // The batch needs a name: an unnamed one would end on this line and hold nothing back.
        const Preferences::Batch batch;
        Preferences::set_int("level", 3);
        Preferences::set_float("volume", 2);
        Preferences::set_text("board", "Nubo");
        EXPECT_FALSE(file_exists(data.path() + "/preferences.json"));
    }
    Preferences::remove("board");

    const TemporaryFolder other;
    ASSERT_TRUE(write_file(other.path() + "/preferences.json", "{torn"));
    ASSERT_FALSE(use_data_folder(other.path()));
    EXPECT_FALSE(Preferences::has("level"));
    EXPECT_EQ(support::logged("holds no preferences"), 1);

    const TemporaryFolder crafted;
    // Valid JSON, but 1e300 is beyond a float and 3000000000 beyond an int's 2147483647, so each
    // read gives its fallback.
    ASSERT_TRUE(write_file(crafted.path() + "/preferences.json", R"({"a": 1e300, "b": 3000000000, "c": -3000000000})"));
    ASSERT_FALSE(use_data_folder(crafted.path()));
    EXPECT_EQ(Preferences::get_float("a", -1), -1);
    EXPECT_EQ(Preferences::get_int("b", -1), -1);
    EXPECT_EQ(Preferences::get_int("c", -1), -1);

    ASSERT_FALSE(use_data_folder(data.path()));
    EXPECT_EQ(Preferences::get_int("level"), 3);
    EXPECT_EQ(Preferences::get_float("volume"), 2);
    // 2 was stored as a float and must not come back as an int.
    EXPECT_EQ(Preferences::get_int("volume", -1), -1);
    EXPECT_EQ(Preferences::get_text("board", "none"), "none");
}

TEST_F(Storage, PreferencesInPlaceOfWhichStandsNoFileStartFromNoneWithAWordAndAreWrittenAgain) {
    // Opening a pipe can block until a writer comes, and /dev/zero never ends, so neither may
    // simply be read. The third is stretched by truncate to 4 GiB that take up hardly any disk.
    const std::pair<const char*, std::function<void(const std::string&)>> intruders[] = {
        {"not a regular file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"not a regular file", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"more than such a file can hold",
         [](const std::string& path) {
             ASSERT_TRUE(write_file(path, ""));
             ASSERT_EQ(truncate(path.c_str(), off_t{1} << 32), 0);
         }},
        {"holds no preferences", [](const std::string& path) { ASSERT_TRUE(write_file(path, "[1, 2")); }},
    };
    for (const auto& [said, put] : intruders) {
        SCOPED_TRACE(said);
        const TemporaryFolder folder;
        const std::string path = folder.path() + "/preferences.json";
        put(path);
        // Two cases log the same words, so the count is compared with the one before.
        const int before = support::logged(said);
        ASSERT_FALSE(use_data_folder(folder.path()));
        EXPECT_FALSE(Preferences::has("level"));
        EXPECT_EQ(support::logged(said), before + 1);
        Preferences::set_int("level", 4);
        EXPECT_EQ(read_text(path), R"({
 "level": 4
})");
    }
}

}  // namespace
}  // namespace engine
