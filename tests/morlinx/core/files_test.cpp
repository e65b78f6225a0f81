/*
 * Runs the file helpers, the saving and loading of typed records, loads by URL and the launching
 * of programs against a real folder and real processes. Many of the calls return a plain value on
 * failure and put the reason in the log, so the tests check both. Relative names are joined to the
 * fixture's data folder, and files are usually created with their own name as content. The record
 * tests use Postcard, whose description gives the names under which its fields are stored.
 */
#include "morlinx/core/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <csignal>

#include "engine/scene/describe.h"
#include "morlinx/core/files/object_file.h"
#include "morlinx/core/files/sys.h"
#include "morlinx/core/text/texts_grid.h"
#include "tests/support/world_test.h"

namespace zun {

struct Postcard {
    std::vector<std::string> lines;
    engine::Vec3 place;
    float weight = 0;
    // Left empty, the card can be saved. A live object here makes the save fail, which one test
    // uses.
    std::optional<engine::Ref<engine::Object>> addressee;

    // Fields are stored under these names, so renaming one changes which files still fill it.
    static void describe(engine::Describe<Postcard>& type) {
        type.field("lines", &Postcard::lines);
        type.field("place", &Postcard::place);
        type.field("weight", &Postcard::weight);
        type.field("addressee", &Postcard::addressee);
    }
};
// Registration lets a file name this type as zun.Postcard.
ENGINE_TYPE(Postcard);

namespace {

using Names = std::vector<std::string>;
using support::logged;

// Gives each test paths inside the world's data folder.
class Files : public support::WorldTest {
protected:
    std::string at(std::string_view name) const { return fmt::format("{}/{}", data.path(), name); }

    // Each file contains its own name, so a test can tell which file it has read. The last
    // argument creates missing folders, without which SaveText throws.
    void make(const Names& names) const {
        for (const std::string& name : names) SaveText(at(name), name, true);
    }
};

TEST_F(Files, LoadTextCreatesOnlyWhatIsMissing) {
    EXPECT_EQ(LoadText(at("a/b.txt")), "");
    EXPECT_TRUE(logged("!!CANT FIND " + at("a/b.txt")) && !FileExists(at("a/b.txt")));
    EXPECT_THROW(SaveText(at("a/b.txt"), "text"), FileError);

    // Asked to create, the load makes both the folder and an empty file, and the doubled slash
    // does no harm.
    EXPECT_EQ(LoadText(at("a//b.txt"), true), "");
    // An empty file gives empty bytes, which is distinct from the nullopt of a missing one.
    EXPECT_EQ(LoadBinary(at("a/b.txt")), engine::Bytes());
    EXPECT_EQ(LoadBinary(at("a/c.txt")), std::nullopt);
    EXPECT_EQ(GetFileTime(at("a/c.txt")), 0);
    // In tenths of a microsecond since the first year, in local time: 1970 began 621355968000000000 of them in.
    const timespec epoch[2] = {{0, 500}, {0, 500}};
    // 500 nanoseconds are five of these units, hence the 5 at the end of the expected time.
    ASSERT_EQ(utimensat(AT_FDCWD, at("a/b.txt").c_str(), epoch, 0), 0);
    std::tm local{};
    const std::time_t zero = 0;
    // Takes the zone's offset as it was in 1970, which can differ from today's.
    localtime_r(&zero, &local);
    EXPECT_EQ(GetFileTime(at("a/b.txt")), 621'355'968'000'000'005 + local.tm_gmtoff * 10'000'000);

    // A backslash is read as a slash, so this file exists and yet fails to load.
    make({"odd\\name", "jam jar"});
    EXPECT_EQ(LoadText(at("odd\\name"), true), "");
    EXPECT_EQ(engine::read_text(at("odd\\name")), "odd\\name");
    EXPECT_EQ(LoadText(at("jam jar"), true), "jam jar");
}

TEST_F(Files, MakesAndRemovesFolders) {
    // Pairs of slashes are replaced in one pass, so three in a row still leave two.
    EXPECT_EQ(CleanPath("a//b///c"), "a/b//c");
    EXPECT_TRUE(TouchPath(at("a/b")));
    EXPECT_FALSE(TouchPath(at("a/b")));
    // A folder is refused with an exception, while a missing file counts as already removed.
    EXPECT_THROW(RemoveFile(at("a")), FileError);
    EXPECT_NO_THROW(RemoveFile(at("missing")));
    EXPECT_TRUE(RemoveFolder(at("a")));
    EXPECT_FALSE(RemoveFolder(at("a")));
}

TEST_F(Files, CopiesAFolderEvenIntoItself) {
    make({"src/a", "src/sub/b"});
    // The target lies inside the source, so the copy must leave itself out or it would nest
    // without end. The second call finds the earlier copy there and still must not copy it into
    // itself.
    EXPECT_TRUE(CopyFolder(at("src"), at("src/sub/copy")));
    EXPECT_TRUE(CopyFolder(at("src"), at("src/sub/copy")));
    EXPECT_EQ(engine::list_files_recursively(at("src")), (Names{"a", "sub/b", "sub/copy/a", "sub/copy/sub/b"}));
    EXPECT_EQ(LoadText(at("src/sub/copy/sub/b")), "src/sub/b");
    EXPECT_FALSE(CopyFolder(at("missing"), at("copy")));

    EXPECT_FALSE(CopyFile(at("missing"), at("copy"), true));
    EXPECT_FALSE(CopyFile(at("missing"), at("copy")));
    // Both calls fail, but only one writes to the log: the last argument decides that.
    EXPECT_EQ(logged("CopyFile() exception: "), 1);
}

TEST_F(Files, CollectsByPattern) {
    make({"a.png", "[b].jpg", "c.txt", "nested/deep/d.png"});
    // Semicolons separate patterns, and brackets are literal, so "[?].*" matches "[b].jpg". The
    // files of a folder come before those of its subfolders.
    EXPECT_EQ(CollectFiles({}, data.path(), "*.png;[?].*", true),
              (Names{at("a.png"), at("[b].jpg"), at("nested/deep/d.png")}));
    // Results are added to the given list. A file that matches two patterns appears twice, and the
    // folder named last is left out.
    EXPECT_EQ(CollectFiles({"kept"}, data.path(), "*.png;a*", true, "nested"),
              (Names{"kept", at("a.png"), at("a.png")}));
    EXPECT_EQ(CollectFolders({}, data.path(), "", false), (Names{"/nested", "/nested/deep"}));
}

TEST_F(Files, ARecordSurvivesItsFileAndAFailedSave) {
    // Lines such as "true", "12" and "null" must come back as text and not as other types, and
    // 0.1f must keep every bit.
    Postcard card{{"plain", "true", "12", "", "null", "a: [b], \"c\"\n\té\\ #"}, {1, 2.5f, -3}, 0.1f};
    // The instance only points to the card, so the second save sees the addressee set in between.
    const engine::Instance instance{&engine::type_of<Postcard>(), &card};
    ASSERT_TRUE(Save(at("post/card"), instance, true));

    card.addressee = spawn("{}");
    // The failed save must leave the earlier file whole, and that file is what gets loaded below.
    EXPECT_FALSE(Save(at("post/card"), instance));
    EXPECT_TRUE(logged("Can't serialize object in file " + at("post/card")));

    const auto loaded = sys::Load(at("post/card")).as<Postcard>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lines, card.lines);
    EXPECT_EQ(loaded->place, card.place);
    EXPECT_EQ(loaded->weight, card.weight);
}

TEST_F(Files, LoadBuildsRegisteredRecordsOfAnyBuildAndNothingElse) {
    const auto load = [this](std::string_view text) {
        SaveText(at("file"), text);
        return sys::Load(at("file"));
    };
    // The library's name is not compared, and a field that the type lacks, here stamp, is skipped.
    const sys::LoadedObject card = load("{library: Other 9, type: zun.Postcard, fields: {weight: 2, stamp: 1}}");
    EXPECT_EQ(card.as<Postcard>()->weight, 2);
    EXPECT_FALSE(card.as<std::string>()) << "it is only what it is";
    EXPECT_FALSE(sys::LoadedObject().as<Postcard>());
    // A type nobody registered, a type that is no record, a value of the wrong kind, broken syntax
    // and an empty file.
    for (const char* text :
         {"{library: a, type: zun.Parcel, fields: {}}", "{library: a, type: zun.AutoRotate, fields: {}}",
          "{library: a, type: zun.Postcard, fields: {weight: x}}", "{[", ""}) {
        EXPECT_FALSE(load(text)) << text;
    }
    EXPECT_FALSE(sys::Load(at("missing")));
    EXPECT_EQ(logged("Can't de-serialize object in file"), 5);
}

TEST_F(Files, LoadsCallBackOnce) {
    EXPECT_EQ(sys::UrlFile("C:\\jars\\x.txt"), "file://C:/jars/x.txt");
    EXPECT_EQ(sys::UrlFile("jar:file:///app!/x"), "jar:file:///app!/x");

    SaveText(at("jar.csv"), "a,b");
    TextsGrid grid;
    run(grid.LoadFromLocalUrl(at("jar.csv")));
    EXPECT_EQ(grid.Item(0, 1), "b");

    int failures = 0;
    // A null response means failure. The total of 2 after two loads shows that each called back
    // with a failure just once.
    const auto count = [&failures](const engine::WebResponse* response) { failures += !response; };
    run(sys::LoadFromURL(at("missing"), count));
    run(sys::LoadFromWWW("http://127.0.0.1:1/table", count, true));
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(logged(" url: http://127.0.0.1:1/table?nch="));
}

TEST(Run, CapturesBothOutputsWithoutAShell) {
    EXPECT_EQ(sys::run("printf", R"(%s| "two  words" $HOME; \u0041)"),
              "stderr:[ \n]\nstdout:[ two  words|$HOME;|A|\n]\n");
    // A program that cannot be started gives an empty text, without the usual brackets.
    EXPECT_EQ(sys::run("/no/such/program", ""), "");
    EXPECT_TRUE(logged("RUN: "));

    // Each stream exceeds what a pipe holds, so both must be drained together. Reading stdout to
    // its end first would leave the child blocked on stderr for ever.
    const std::string flood = sys::run("sh", R"(-c "head -c 1000000 /dev/zero >&2; head -c 1000000 /dev/zero")");
    EXPECT_EQ(std::ranges::count(flood, '\0'), 2'000'000);
}

TEST(Run, SignalsThatInterruptTheWaitLoseNoOutput) {
    struct sigaction ignore_it{}, before{};
    // The flags stay zero, so without SA_RESTART a signal makes a blocking call fail with EINTR.
    ignore_it.sa_handler = [](int) {};
    sigemptyset(&ignore_it.sa_mask);
    sigaction(SIGALRM, &ignore_it, &before);
    // Fires every 2000 microseconds, which makes about a hundred interruptions during the sleep of
    // 0.2 seconds.
    const itimerval often{{0, 2000}, {0, 2000}}, never{};
    setitimer(ITIMER_REAL, &often, nullptr);
    const std::string output = sys::run("sh", R"(-c "sleep 0.2; echo late")");
    // The timer stops before the old handler returns, since the default action of SIGALRM would
    // end the test process.
    setitimer(ITIMER_REAL, &never, nullptr);
    sigaction(SIGALRM, &before, nullptr);
    EXPECT_EQ(output, "stderr:[ \n]\nstdout:[ late\n]\n");
}

}  // namespace
}  // namespace zun
