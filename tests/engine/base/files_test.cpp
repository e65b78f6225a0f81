/*
 * Exercises file writing, reading, listing and moving on a real temporary folder, then the naming
 * of folders and the checks on names from outside. Failures are seen twice over, in the returned
 * value and in the number of matching log lines, which adds up through a test. Several cases
 * change state of the whole process, such as standard input or the environment, and put it back
 * before they end.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/world_test.h"

namespace engine {
namespace {

using Files = support::WorldTest;
using Names = std::vector<std::string>;

/// The lowest descriptor that the process has free.
int next_descriptor() {
    // POSIX promises that dup gives the lowest free number. A descriptor leaked between two calls
    // of this function therefore shows as a higher result, as long as the leak took that number.
    const int number = dup(STDIN_FILENO);
    close(number);
    return number;
}

TEST_F(Files, AreWrittenWholeAndPrivate) {
    const std::string folder = data.path() + "/family/mia";
    const int free_before = next_descriptor();
    ASSERT_TRUE(write_file(folder + "/save", "old"));
    ASSERT_TRUE(write_file(folder + "/save", "new"));
    EXPECT_EQ(read_text(folder + "/save"), "new");
    EXPECT_EQ(next_descriptor(), free_before) << "a write or a read leaves no file open";
    EXPECT_EQ(list_files_recursively(data.path()), Names{"family/mia/save"});
    EXPECT_EQ(list_folders(data.path()), Names{"family"});

    // The folders on the way were made by the write itself, so they must come out closed to other
    // users just as the file does.
    for (const auto& [path, mode] : {std::pair{folder, 0700u}, {folder + "/save", 0600u}}) {
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, mode);
    }
}

TEST_F(Files, AFailedWriteSaysSoAndDamagesNothing) {
    ASSERT_TRUE(write_file(data.path() + "/a/file", "kept"));
    // Two ways to fail: the target is a folder already, or a parent in its path is a file. Each
    // logs one line, hence the count of two.
    EXPECT_FALSE(write_file(data.path() + "/a", "over a folder"));
    EXPECT_FALSE(write_file(data.path() + "/a/file/below", "under a file"));
    EXPECT_EQ(support::logged("Cannot write"), 2);
    EXPECT_EQ(read_text(data.path() + "/a/file"), "kept");
    // A true result here means failure, since the path is a file; success converts to false, as
    // the later uses of this call show.
    EXPECT_TRUE(use_data_folder(data.path() + "/a/file"));

    // Started with standard input closed, the first file that it opens takes descriptor 0.
    const int input = dup(STDIN_FILENO);
    close(STDIN_FILENO);
    const bool written = write_file(data.path() + "/a/file", "without input");
    // Standard input is restored before anything is checked, so a failed expectation cannot leave
    // the rest of the run without it.
    dup2(input, STDIN_FILENO);
    close(input);
    EXPECT_TRUE(written);
    EXPECT_EQ(read_text(data.path() + "/a/file"), "without input");
}

TEST_F(Files, OnlyWholeRegularFilesOfASoundSizeAreRead) {
    const std::string fifo = data.path() + "/fifo", zeros = data.path() + "/zeros", huge = data.path() + "/huge";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", zeros.c_str()), 0);
    ASSERT_TRUE(write_file(huge, ""));
    // A sparse file of 4 GiB: its size is reported in full though it takes up next to no disk
    // space.
    ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 32), 0);
    for (const std::string& path : {fifo, zeros, data.path(), huge}) EXPECT_FALSE(read_bytes(path)) << path;
    EXPECT_EQ(support::logged("is not a regular file"), 3);
    EXPECT_EQ(support::logged("more than such a file can hold"), 1);

    ASSERT_TRUE(write_file(huge, "four"));
    // The limit is inclusive: four bytes are refused at 3 and read at 4. The refusal adds the
    // second line about size, while the missing file adds no "Cannot read" line.
    EXPECT_FALSE(read_text(huge, 3));
    EXPECT_EQ(read_text(huge, 4), "four");
    EXPECT_FALSE(read_text(data.path() + "/missing"));
    EXPECT_EQ(support::logged("more than such a file can hold"), 2);
    EXPECT_EQ(support::logged("Cannot read"), 0);
}

TEST_F(Files, AreListedByKindMovedRemovedAndWhatAKilledRunLeftIsCleared) {
    const std::string folder = data.path() + "/album";
    const std::string big(200'000, 'x');
    ASSERT_TRUE(write_file(folder + "/big", big));
    EXPECT_EQ(read_text(folder + "/big"), big) << "read in many pieces";
    ASSERT_TRUE(make_folder(folder + "/inner/deeper"));
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    // Names with this prefix are kept out of both listings below, even the one that shows strays
    // such as the pipe.
    ASSERT_TRUE(write_file(folder + "/.unfinished-1", "half"));
    EXPECT_EQ(list_files(folder), Names{"big"});
    EXPECT_EQ(list_folders(folder), Names{"inner"});
    EXPECT_EQ(list_files_and_strays(folder), (Names{"big", "fifo"}));
    EXPECT_TRUE(file_exists(folder + "/big"));
    EXPECT_FALSE(file_exists(folder + "/inner"));
    EXPECT_TRUE(folder_exists(folder + "/inner/deeper"));
    EXPECT_FALSE(folder_exists(folder + "/big"));

    // The folder "elsewhere" does not exist yet, so the move has to make it.
    ASSERT_TRUE(move_path(folder + "/big", data.path() + "/elsewhere/big"));
    EXPECT_FALSE(file_exists(folder + "/big"));
    EXPECT_EQ(read_text(data.path() + "/elsewhere/big"), big);
    EXPECT_TRUE(remove_path(folder));
    EXPECT_FALSE(folder_exists(folder));

    // Another process may still be writing a recent one.
    const std::string staging = data.path() + "/.unfinished";
    ASSERT_TRUE(make_folder(staging));
    ASSERT_TRUE(write_file(staging + "/old", ""));
    ASSERT_TRUE(write_file(staging + "/recent", ""));
    // Backdates one file by eleven minutes, which is old enough to be cleared when the data folder
    // is taken into use; the file just written is not.
    const timespec long_ago[2] = {{time(nullptr) - 11 * 60, 0}, {time(nullptr) - 11 * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (staging + "/old").c_str(), long_ago, 0), 0);
    ASSERT_FALSE(use_data_folder(data.path()));
    EXPECT_EQ(list_files(staging), Names{"recent"});
}

TEST_F(Files, TheProgramNamesItsOwnFolders) {
    const char* const before = std::getenv("XDG_DATA_HOME");
    // Copied, because the text that getenv points to may change or vanish with the setenv below.
    const std::string kept = before ? before : "";
    setenv("XDG_DATA_HOME", "/somewhere", 1);
    name_folders_for("tool");
    EXPECT_EQ(data_folder(), "/somewhere/tool");
    EXPECT_THAT(TemporaryFolder().path(), testing::MatchesRegex(".*/tool-[^/]+"));

    before ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    name_folders_for("nubo");
    ASSERT_FALSE(use_data_folder(data.path()));
    EXPECT_TRUE(file_exists(content_path("project.yaml"))) << "found above the program, wherever it is started";
}

TEST(Paths, OutsideTextsCannotLeaveTheirFolder) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of each literal, so the zero byte in the last one reaches the
    // check instead of ending the text before it.
    for (const auto bad : {""sv, "."sv, ".."sv, "a/../b"sv, "/etc"sv, "a//b"sv, "a/"sv, "a\\b"sv, "a\0b"sv}) {
        EXPECT_FALSE(is_safe_relative_path(bad)) << bad;
    }
    // Two dots are refused only as a whole part of the path; inside a name they are harmless, and
    // so are letters beyond ASCII.
    EXPECT_TRUE(is_safe_relative_path("Zoë/2026-01-01_frog..gif"));
    EXPECT_FALSE(is_safe_name("a/b"));
    EXPECT_TRUE(is_safe_name(std::string(200, 'a')));
    EXPECT_FALSE(is_safe_name(std::string(201, 'a')));
    // The control characters on either side of the printable range are refused, while space and
    // "~", its two ends, pass below.
    for (const auto bad : {"a\x1f"sv, "a\x7f"sv, ".unfinished-1"sv}) EXPECT_FALSE(is_safe_name(bad)) << bad;
    EXPECT_TRUE(is_safe_name(" a~"));
}

}  // namespace
}  // namespace engine
