// The real tavlo-app over a damaged library of up to 1,000 clips, one damage at a time: a page of
// the live counts, of the clip table and of the full-text index damaged by a crash (met as the
// library opens or by the check after the unclean run), the schema damaged at rest or while running, a
// file cut short and a header overwritten (found by the launch check), the log deleted while running and then a crash, the data folder made
// read-only, and the disk full while running. For each: what the user sees, what Repair gives
// back, and that the copies made during the damage are stored.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TitledWindowWatch.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace tavlo::librarydamage {
namespace {

namespace fs = std::filesystem;

constexpr int clipCount = 1000;

std::string contents(const fs::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

class LibraryDamageTest : public testing::AppSession {
protected:
    fs::path library() const { return data / "Support" / "Tavlo.sqlite"; }

    // A library of clips copied 5 ms apart and stored by the application itself, which then quit
    // cleanly; `before` is how many the file holds at rest (at that pace about five in six of a
    // burst of 1,000, a quarter on a loaded machine). The first case of a run fills the library
    // and the others damage copies of it.
    void fillLibrary()
    {
        std::unique_ptr<FilledLibrary>& filled = filledLibrary();
        if (filled) {
            fs::copy(filled->folder / "Support", data / "Support", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            before = filled->clips;
            return;
        }
        auto app = start();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        // A machine busy with other work stores only every fourth copy of a burst or fewer, so
        // bursts of texts of their own follow until the library holds enough.
        for (int round = 0; round < 4 && liveClips() <= clipCount / 4; ++round) {
            const testing::ProcessResult burst = server.runClient(
                {"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/burst_owner.py").string(), "--display",
                 server.displayName(), "--selection", "CLIPBOARD", "--text", "clip of the history, round " + std::to_string(round),
                 "--count", std::to_string(clipCount), "--spacing-ms", "5"},
                {}, std::chrono::seconds(120));
            ASSERT_EQ(burst.exitCode, 0) << burst.errorOutput;
        }
        ASSERT_TRUE(copyText("the last clip before the damage"));
        app->signal(SIGTERM);
        ASSERT_EQ(app->waitForExit(), 0) << app->errorOutput();
        // The damage below is done to a file at rest. A loaded machine can make the quit leave
        // its log (a stop over three seconds is cut short), and pages in the log would cover
        // the damaged ones, so the log is folded into the file first.
        query("PRAGMA wal_checkpoint(TRUNCATE);");
        ASSERT_FALSE(fs::exists(fs::path(library()).concat("-wal")) && fs::file_size(fs::path(library()).concat("-wal")) > 0);
        // Counted at rest: on a loaded machine copies of the burst are still being stored when
        // the last copy already is.
        before = liveClips();
        // Enough for the damaged page of the clip table to lie among many.
        ASSERT_GT(before, clipCount / 4);
        fs::remove(data / "launch.txt");
        auto kept = std::make_unique<FilledLibrary>();
        fs::copy(data / "Support", kept->folder / "Support", fs::copy_options::recursive);
        kept->clips = before;
        filled = std::move(kept);
    }

    struct FilledLibrary {
        testing::TemporaryDirectory folder;
        std::int64_t clips = 0;
    };
    static std::unique_ptr<FilledLibrary>& filledLibrary()
    {
        static std::unique_ptr<FilledLibrary> library;
        return library;
    }
    static void TearDownTestSuite() { filledLibrary().reset(); }

    // The library as it was filled. The case before wrote to it after its repair; that log must
    // not be replayed over the pristine file.
    void restore(const std::string& pristine) const
    {
        for (const char* side : {"-wal", "-shm"})
            fs::remove(fs::path(library()).concat(side));
        std::ofstream(library(), std::ios::binary | std::ios::trunc) << pristine;
    }

    std::int64_t liveClips() const { return std::stoll("0" + query("SELECT count(*) FROM clip WHERE deleted_at IS NULL;")); }

    // The first leaf page of the tree and how many cells it holds.
    std::pair<std::int64_t, std::int64_t> leafOf(const std::string& tree) const
    {
        std::istringstream row(query("SELECT pageno, ncell FROM dbstat WHERE name = '" + tree
                                     + "' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET " + std::string(tree == "clip" ? "3" : "0")
                                     + ";"));
        std::string page;
        std::string cells;
        std::getline(row, page, '|');
        std::getline(row, cells);
        return {std::stoll(page), std::stoll(cells)};
    }

    // The leaf page of the schema that holds the row naming the clip table.
    std::int64_t schemaLeafOfTheClipTable(std::int64_t pageSize) const
    {
        const std::string bytes = contents(library());
        std::istringstream pages(query("SELECT pageno FROM dbstat WHERE name = 'sqlite_schema' AND pagetype = 'leaf';"));
        for (std::string page; std::getline(pages, page);) {
            const std::size_t start = static_cast<std::size_t>((std::stoll(page) - 1) * pageSize);
            if (std::string_view(bytes).substr(start, static_cast<std::size_t>(pageSize)).find("CREATE TABLE clip (")
                != std::string_view::npos)
                return std::stoll(page);
        }
        return 0;
    }

    void flip(std::int64_t offset, std::int64_t length) const
    {
        std::fstream file(library(), std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes(static_cast<std::size_t>(length), '\0');
        file.seekg(offset);
        file.read(bytes.data(), length);
        for (char& byte : bytes)
            byte = static_cast<char>(~byte);
        file.seekp(offset);
        file.write(bytes.data(), length);
    }

    void overwrite(std::int64_t offset, std::int64_t length) const
    {
        std::fstream file(library(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        const std::string garbage(static_cast<std::size_t>(length), '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    // Waits for any of the lines on the application's output; a wait on a folder would look again
    // only when a file there changed.
    bool waitForLog(const AppProcess& app, const std::vector<std::string>& lines)
    {
        return waitUntil(
            [&] {
                const std::string output = app.errorOutput();
                return std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& line) { return output.find(line) != std::string::npos; });
            },
            std::chrono::seconds(120));
    }
    bool waitForLog(const AppProcess& app, const std::string& line) { return waitForLog(app, std::vector<std::string>{line}); }

    void pressKey(std::uint32_t window, const std::string& key)
    {
        ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
        ASSERT_EQ(server.runClient({"xdotool", "key", key}).exitCode, 0);
    }

    // On the recovery window: Repair (the default), then Continue once it says what came back.
    void repairOn(std::uint32_t window, const AppProcess& app)
    {
        pressKey(window, "Return");
        ASSERT_TRUE(waitForLog(app, "Repaired the library: ")) << app.errorOutput();
        pressKey(window, "Return");
    }

    std::int64_t before = 0;

    testing::ProcessResult tool(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> command{testing::programs::tool().string(), "--data-dir", data.string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run(command);
    }
};

// Pages damaged by a crash pass the quick launch check. Tavlo meets the damage as it opens the
// library (its first writes touch the damaged tree) or in the check it runs at once after a run
// that did not end cleanly (after a clean one the check waits for quiet moments): either way
// the recovery window comes up and Repair gives back what the table below says. Met while Tavlo
// runs, the copy made meanwhile is held and stored in the repaired library; met as the library
// opens, capture has not started yet, and takes the copy from the clipboard once it does.
TEST_F(LibraryDamageTest, DamagedPagesAreRepairedAndTheCopiesMadeMeanwhileKept)
{
    ASSERT_NO_FATAL_FAILURE(fillLibrary());
    const std::string pristine = contents(library());
    const std::int64_t pageSize = std::stoll(query("PRAGMA page_size;"));
    struct Case {
        const char* tree;
        bool everyClip;
    };
    for (const Case damage : {Case{"clip_live_count", true}, Case{"clip_search_data", true}, Case{"clip", false}}) {
        SCOPED_TRACE(damage.tree);
        restore(pristine);
        const auto [page, cells] = leafOf(damage.tree);
        overwrite((page - 1) * pageSize, pageSize);
        std::ofstream(data / "Support" / ".running"); // the crash's marker

        testing::TitledWindowWatch windows(server.displayName());
        auto app = start();
        ASSERT_TRUE(waitForLog(*app, std::vector<std::string>{"The library is damaged: ", "The library failed its launch check (damaged)"}))
            << app->errorOutput();
        const auto recoveryWindow = windows.waitForWindow("Tavlo");
        ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
        const bool running = fs::exists(data / "launch.txt");
        const testing::ProcessResult ping = tool({"ping"});
        EXPECT_NE(ping.errorOutput.find("(automation.library_needs_repair)"), std::string::npos) << ping.errorOutput;

        const std::string duringDamage = std::string("copied while ") + damage.tree + " was damaged";
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, duringDamage).exitCode, 0);
        if (running) {
            ASSERT_TRUE(waitForLog(*app, "A copy is held in memory until the library can store it")) << app->errorOutput();
        }
        ASSERT_NO_FATAL_FAILURE(repairOn(*recoveryWindow, *app));
        if (running) {
            ASSERT_TRUE(waitForLog(*app, "Stored 1 copies held while the library could not take them")) << app->errorOutput();
        } else {
            ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        }
        // Met as the library opened, the copy waited on the clipboard and is taken once capture runs.
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + duringDamage + "';", "1\n"))
            << app->errorOutput();
        const std::int64_t expected = damage.everyClip ? before : before - cells;
        EXPECT_EQ(liveClips(), expected + 1);
        EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
        EXPECT_EQ(tool({"ping"}).exitCode, 0) << "the tool is served again";

        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
        fs::remove(data / "launch.txt");
        fs::remove_all(data / "Support" / "Backups");
    }
}

// The schema names the root page of every table; damaged, it hides every clip though their pages
// are sound. Whether at rest (the leaf that names the clip table, or page 1 after its header) or
// flipped while Tavlo runs (8 KB over that leaf), the launch finds the damage, Repair gives every
// clip back, and the copy made while the recovery screen showed is kept beside them.
TEST_F(LibraryDamageTest, ADamagedSchemaIsFoundAtLaunchAndRepairGivesEveryClipBack)
{
    ASSERT_NO_FATAL_FAILURE(fillLibrary());
    const std::string pristine = contents(library());
    const std::int64_t pageSize = std::stoll(query("PRAGMA page_size;"));
    const std::int64_t clipLeaf = schemaLeafOfTheClipTable(pageSize);
    ASSERT_GT(clipLeaf, 1);
    enum class Damage { clipLeaf, firstPage, flippedWhileRunning };
    for (const Damage damage : {Damage::clipLeaf, Damage::firstPage, Damage::flippedWhileRunning}) {
        SCOPED_TRACE(static_cast<int>(damage));
        restore(pristine);
        if (damage == Damage::clipLeaf)
            overwrite((clipLeaf - 1) * pageSize, pageSize);
        if (damage == Damage::firstPage)
            overwrite(100, pageSize - 100);
        if (damage == Damage::flippedWhileRunning) {
            auto running = start();
            ASSERT_TRUE(waitForLaunch()) << running->errorOutput();
            flip((clipLeaf - 1) * pageSize, 8192);
            running->signal(SIGTERM);
            running->waitForExit();
            fs::remove(data / "launch.txt");
        }

        testing::TitledWindowWatch windows(server.displayName());
        auto app = start();
        const auto recoveryWindow = windows.waitForWindow("Tavlo");
        ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
        EXPECT_NE(app->errorOutput().find("The library failed its launch check (damaged)"), std::string::npos) << app->errorOutput();
        const std::string duringRecovery = "copied while the recovery screen showed, case " + std::to_string(static_cast<int>(damage));
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, duringRecovery).exitCode, 0);
        ASSERT_NO_FATAL_FAILURE(repairOn(*recoveryWindow, *app));
        EXPECT_NE(app->errorOutput().find("Repaired the library: " + std::to_string(before) + " clips came back (salvaged)"),
                  std::string::npos)
            << app->errorOutput();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        ASSERT_TRUE(waitUntil([&] { return countOfText(duringRecovery) == "1\n"; })) << app->errorOutput();
        EXPECT_EQ(liveClips(), before + 1);
        EXPECT_EQ(countOfText("the last clip before the damage"), "1\n");
        EXPECT_EQ(query("PRAGMA quick_check;"), "ok\n");
        ASSERT_TRUE(copyText("after the schema was repaired"));
        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
        fs::remove(data / "launch.txt");
        fs::remove_all(data / "Support" / "Backups");
    }
}

TEST_F(LibraryDamageTest, AFileCutShortOrAnOverwrittenHeaderIsRepairedAtLaunch)
{
    ASSERT_NO_FATAL_FAILURE(fillLibrary());
    const std::string pristine = contents(library());
    struct Case {
        const char* name;
        bool everyClip;
    };
    for (const Case damage : {Case{"header overwritten", true}, Case{"file cut short", false}}) {
        SCOPED_TRACE(damage.name);
        std::ofstream(library(), std::ios::binary | std::ios::trunc) << pristine;
        if (damage.everyClip)
            overwrite(0, 100);
        else
            fs::resize_file(library(), pristine.size() * 3 / 4);

        testing::TitledWindowWatch windows(server.displayName());
        auto app = start();
        const auto recoveryWindow = windows.waitForWindow("Tavlo");
        ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
        EXPECT_NE(app->errorOutput().find("The library failed its launch check (damaged)"), std::string::npos) << app->errorOutput();
        EXPECT_FALSE(fs::exists(data / "launch.txt"));
        ASSERT_NO_FATAL_FAILURE(repairOn(*recoveryWindow, *app));
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        if (damage.everyClip) {
            EXPECT_EQ(liveClips(), before);
        } else {
            EXPECT_GT(liveClips(), 0);
        }
        ASSERT_TRUE(copyText(std::string("after the ") + damage.name));
        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
        fs::remove(data / "launch.txt");
        fs::remove_all(data / "Support" / "Backups");
    }
}

// The log deleted while Tavlo runs leaves only the database file; the copies reach it within the
// checkpoints' lag, so a crash after that loses none of them.
TEST_F(LibraryDamageTest, ALogDeletedWhileRunningThenACrashLosesNoCopyOlderThanTheLag)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const char* text : {"before the log went 1", "before the log went 2"})
        ASSERT_TRUE(copyText(text));
    fs::remove(fs::path(library()).concat("-wal"));
    for (const char* text : {"after the log went 1", "after the log went 2"})
        ASSERT_EQ(tool({"push", text}).exitCode, 0);
    // The database file alone, as the next start finds it, holds every copy once the lag is over.
    const fs::path alone = folder / "alone.sqlite";
    ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] {
        fs::copy_file(library(), alone, fs::copy_options::overwrite_existing);
        return run({"sqlite3", alone.string(), "SELECT count(*) FROM clip;"}).output == "4\n";
    })) << app->errorOutput();
    app->signal(SIGKILL);
    app->waitForExit();
    fs::remove(data / "launch.txt");

    testing::TitledWindowWatch windows(server.displayName());
    app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    EXPECT_FALSE(windows.waitForWindow("Tavlo", std::chrono::milliseconds(0)));
    EXPECT_EQ(liveClips(), 4);
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// A read-only view of a folder laid over it, lifted when it goes, so that a failed check never
// leaves the folder read-only under the rest of the run.
class ReadOnlyBind {
public:
    explicit ReadOnlyBind(const fs::path& folder) : folder_(folder.string())
    {
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        bound_ = true;
        readOnly_ = ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyBind() { lift(); }
    ReadOnlyBind(const ReadOnlyBind&) = delete;
    ReadOnlyBind& operator=(const ReadOnlyBind&) = delete;

    bool bound() const { return bound_; }
    bool readOnly() const { return readOnly_; }
    void lift()
    {
        if (bound_)
            ::umount2(folder_.c_str(), MNT_DETACH);
        bound_ = false;
    }

private:
    std::string folder_;
    bool bound_ = false;
    bool readOnly_ = false;
};

// A data folder on a read-only file system is no damage, whether the library's folders are all
// there, the ones a launch makes are missing, or it is a first launch: the screen says why and
// offers to try again, and once the folder is writable again the library opens whole.
TEST_F(LibraryDamageTest, AReadOnlyFolderIsToldApartFromDamageAndOpensOnceWritable)
{
    {
        auto first = start();
        ASSERT_TRUE(waitForLaunch()) << first->errorOutput();
        ASSERT_TRUE(copyText("kept through the read-only mount"));
        first->signal(SIGTERM);
        ASSERT_EQ(first->waitForExit(), 0) << first->errorOutput();
        fs::remove(data / "launch.txt");
    }
    const fs::path support = data / "Support";
    const fs::path aside = folder / "Support aside";
    struct Case {
        const char* name;
        std::vector<const char*> removedFolders; // of the support folder, made again by a launch
        fs::path readOnly;
        bool hasLibrary;
    };
    const std::vector<Case> cases{
        {"with every folder of the library", {}, support, true},
        {"without the folders a launch makes", {"Blobs", "Backups"}, support, true},
        {"a first launch", {}, data, false},
    };
    for (const Case& folderCase : cases) {
        SCOPED_TRACE(folderCase.name);
        for (const char* name : folderCase.removedFolders)
            fs::remove_all(support / name);
        if (!folderCase.hasLibrary)
            fs::rename(support, aside);
        {
            ReadOnlyBind mount(folderCase.readOnly);
            if (!mount.bound())
                GTEST_SKIP() << "mounting needs privileges this run does not have";
            ASSERT_TRUE(mount.readOnly());

            testing::TitledWindowWatch windows(server.displayName());
            auto app = start();
            const auto recoveryWindow = windows.waitForWindow("Tavlo");
            ASSERT_TRUE(recoveryWindow) << windows.viewableTitles() << app->errorOutput();
            EXPECT_NE(app->errorOutput().find("The library failed its launch check (unwritable)"), std::string::npos) << app->errorOutput();
            EXPECT_EQ(app->errorOutput().find("Launch failed"), std::string::npos) << app->errorOutput();
            // The read-only folder cannot take the socket: the tool finds it in the runtime folder.
            const testing::ProcessResult ping = tool({"ping"});
            EXPECT_NE(ping.errorOutput.find("(automation.library_unwritable)"), std::string::npos) << ping.errorOutput;
            mount.lift();
            pressKey(*recoveryWindow, "Return");
            ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
            EXPECT_TRUE(fs::is_directory(support / "Blobs"));
            EXPECT_EQ(countOfText("kept through the read-only mount"), folderCase.hasLibrary ? "1\n" : "0\n");
            app->signal(SIGTERM);
            EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
            fs::remove(data / "launch.txt");
        }
        if (!folderCase.hasLibrary) {
            fs::remove_all(support);
            fs::rename(aside, support);
        }
    }
}

// Quitting while the disk is still full loses the copies held in memory: the log says how many.
TEST_F(LibraryDamageTest, CopiesStillHeldWhenTavloQuitsOnAFullDiskAreCountedInTheLog)
{
    fs::create_directories(data / "Support");
    const std::string support = (data / "Support").string();
    if (::mount("tavlo-full", support.c_str(), "tmpfs", 0, "size=24m") != 0)
        GTEST_SKIP() << "mounting needs privileges this run does not have";
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    {
        std::ofstream fill(data / "Support" / "filler", std::ios::binary);
        const std::string block(1 << 20, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied while full " + std::string(120'000, 'c')).exitCode, 0);
    ASSERT_TRUE(waitForLog(*app, "A copy is held in memory until the library can store it (1 held)")) << app->errorOutput();
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
    EXPECT_NE(app->errorOutput().find("Held copies lost as Tavlo quits: 1; the library still cannot store them"), std::string::npos)
        << app->errorOutput();
    ::umount2(support.c_str(), MNT_DETACH);
}

// The disk fills while Tavlo runs: copies are held, the tool says its text is held (not that it
// could not be stored, which would have the user send it again) with a status of its own, and
// once there is room again they are stored in order within seconds, with no further copy, so a
// crash right after loses none of them.
TEST_F(LibraryDamageTest, CopiesMadeWhileTheDiskIsFullAreStoredByThemselvesOnceThereIsRoom)
{
    fs::create_directories(data / "Support");
    const std::string support = (data / "Support").string();
    if (::mount("tavlo-full", support.c_str(), "tmpfs", 0, "size=24m") != 0)
        GTEST_SKIP() << "mounting needs privileges this run does not have";
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_TRUE(copyText("before the disk filled"));
    const fs::path filler = data / "Support" / "filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(1 << 20, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    // Large enough to need a blob file, which a full disk refuses whatever room the library's own
    // files still have.
    const testing::ProcessResult push = tool({"push", "pushed while full " + std::string(120'000, 'p')});
    EXPECT_EQ(push.exitCode, 5) << push.errorOutput;
    EXPECT_NE(push.errorOutput.find("(automation.copy_held)"), std::string::npos) << push.errorOutput << app->errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, "copied while full " + std::string(120'000, 'c')).exitCode, 0);
    ASSERT_TRUE(waitForLog(*app, "A copy is held in memory until the library can store it (2 held)")) << app->errorOutput();

    const std::string held =
        "SELECT count(*) FROM clip WHERE preview_text LIKE 'pushed while full %' OR preview_text LIKE 'copied while full %';";
    fs::remove(filler);
    const auto freed = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitUntil([&] { return query(held) == "2\n"; }, std::chrono::seconds(10))) << app->errorOutput();
    std::printf(
        "held copies stored %lld ms after the room came back\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - freed).count()));
    // The rows can be read a moment before the line that reports them is written.
    EXPECT_TRUE(waitForLog(*app, "Stored 2 copies held while the library could not take them")) << app->errorOutput();
    app->signal(SIGKILL);
    app->waitForExit();
    EXPECT_EQ(query(held), "2\n") << "nothing held was lost to the crash";
    EXPECT_EQ(query("SELECT count(*) FROM clip WHERE preview_text = 'before the disk filled';"), "1\n");
    ::umount2(support.c_str(), MNT_DETACH);
}

} // namespace
} // namespace tavlo::librarydamage
