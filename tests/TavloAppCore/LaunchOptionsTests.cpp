// Launch options: parsing the command line and the environment, the per-data-folder runtime
// folder of isolated runs, and the in-memory key store those runs use.
#include "TavloAppCore/EphemeralKeyStore.h"
#include "TavloAppCore/LaunchCommandLine.h"
#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloIPC/IPCSocketPath.h"
#include "TavloSupport/RuntimeFolder.h"

#include "Platform/Concurrency/Spawn.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// One row of the table: the inputs and the complete result. The whole object is compared, so an
// option that was read when it should not have been fails the row too.
struct ParsingCase {
    const char* name;
    ShellLaunchOptions::Environment environment;
    std::vector<std::string> arguments;
    ShellLaunchOptions expected;
};

// Sets the data folder and leaves every other option at its default. The path is stored as given,
// so expected values must already be in standardized form.
ShellLaunchOptions isolatedAt(fs::path data)
{
    ShellLaunchOptions options;
    options.dataDirectory = std::move(data);
    return options;
}

// Takes the options by value, so the change touches a copy and the call can be nested in a table
// row. The plain function pointer accepts only lambdas that capture nothing.
ShellLaunchOptions with(ShellLaunchOptions options, void (*change)(ShellLaunchOptions&))
{
    change(options);
    return options;
}

TEST(ShellLaunchOptions, ParsesArgumentsBeforeVariablesAndReadsTheRestOnlyWhenIsolated)
{
    const std::string app = "/usr/bin/tavlo-app";
    // A row expecting a default ShellLaunchOptions means the run is not isolated, whatever else
    // was given. For the probe count, -3 becomes 0 and 1000 is cut to 500, but
    // 9223372036854775808, one past the largest signed 64-bit value, counts as unreadable and
    // gives 0 rather than 500. In the folder rows "/a/./b/../c/" must come out as "/a/c", without
    // the trailing slash.
    const std::vector<ParsingCase> cases{
        {"nothing given", {}, {app}, ShellLaunchOptions()},
        {"no data folder: other options are not read",
         {{"TAVLO_PASTEBOARD", "P"}, {"TAVLO_PANEL_PROBE", "7"}, {"TAVLO_PANEL_SNAPSHOT", "/s.png"}},
         {app, "--pasteboard", "Q", "--skip-onboarding"},
         ShellLaunchOptions()},
        {"an empty argument does not fall back to the variable",
         {{"TAVLO_DATA_DIR", "/env"}},
         {app, "--data-dir", ""},
         ShellLaunchOptions()},
        {"a flag given last falls back to the variable", {{"TAVLO_DATA_DIR", "/env"}}, {app, "--data-dir"}, isolatedAt("/env")},
        {"the first occurrence wins", {}, {app, "--data-dir", "/a", "--data-dir", "/b"}, isolatedAt("/a")},
        {"the value after the flag is taken even when it looks like a flag",
         {},
         {app, "--data-dir", "--pasteboard"},
         isolatedAt(fs::current_path() / "--pasteboard")},
        {"the form with an equals sign is not understood", {}, {app, "--data-dir=/a"}, ShellLaunchOptions()},
        {"the folder is standardized", {}, {app, "--data-dir", "/a/./b/../c/"}, isolatedAt("/a/c")},
        {"a relative folder is taken from the current folder", {}, {app, "--data-dir", "rel"}, isolatedAt(fs::current_path() / "rel")},
        {"the argument wins over the variable",
         {{"TAVLO_DATA_DIR", "/env"}, {"TAVLO_PASTEBOARD", "P"}},
         {app, "--data-dir", "/arg", "--pasteboard", "Q"},
         with(isolatedAt("/arg"), [](ShellLaunchOptions& o) { o.pasteboardName = "Q"; })},
        {"the pasteboard variable serves without an argument",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PASTEBOARD", "P"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.pasteboardName = "P"; })},
        {"an empty pasteboard argument leaves none",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PASTEBOARD", "P"}},
         {app, "--pasteboard", ""},
         isolatedAt("/d")},
        {"skip onboarding by argument",
         {{"TAVLO_DATA_DIR", "/d"}},
         {app, "--skip-onboarding"},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.skipsOnboarding = true; })},
        {"skip onboarding by variable in any letter case",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_SKIP_ONBOARDING", "YeS"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.skipsOnboarding = true; })},
        {"TRUE skips too",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_SKIP_ONBOARDING", "TRUE"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.skipsOnboarding = true; })},
        {"on does not skip", {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_SKIP_ONBOARDING", "on"}}, {app}, isolatedAt("/d")},
        {"0 does not skip", {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_SKIP_ONBOARDING", "0"}}, {app}, isolatedAt("/d")},
        {"probe +7",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_PROBE", "+7"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.panelProbeCount = 7; })},
        {"probe -3 is 0", {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_PROBE", "-3"}}, {app}, isolatedAt("/d")},
        {"probe 1000 is 500",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_PROBE", "1000"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.panelProbeCount = 500; })},
        {"probe with a trailing blank is 0", {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_PROBE", "7 "}}, {app}, isolatedAt("/d")},
        {"probe beyond 64 bits is 0", {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_PROBE", "9223372036854775808"}}, {app}, isolatedAt("/d")},
        {"snapshot kept as given",
         {{"TAVLO_DATA_DIR", "/d"}, {"TAVLO_PANEL_SNAPSHOT", "shots/../p.png"}},
         {app},
         with(isolatedAt("/d"), [](ShellLaunchOptions& o) { o.panelSnapshot = "shots/../p.png"; })},
    };
    for (const ParsingCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The variables are passed in as a value, so the rows need no change to the process's own
        // environment.
        EXPECT_EQ(ShellLaunchOptions(test.environment, test.arguments), test.expected);
    }
}

// The options only an isolated run reads are refused, with what to add, where nothing names a data
// folder: the run would go on with the user's own clipboard and history instead.
TEST(LaunchCommandLine, RefusesTheIsolatedRunsOptionsWithoutADataFolder)
{
    struct Case {
        std::vector<std::string> arguments;
        // Says that the environment names a data folder, which lifts the refusal just as
        // --data-dir does.
        bool dataFolderFromEnvironment;
        std::string problem; // empty: the run goes ahead
    };
    const std::string app = "/usr/bin/tavlo-app";
    const std::string needs = " needs --data-dir FOLDER (or TAVLO_DATA_DIR): only a run with a data folder of its own reads it";
    // The fourth row has --data-dir after --pasteboard, so a refusal can be decided only once all
    // arguments are read. With both options present a single problem is reported, here for
    // --skip-onboarding. The last row is refused although a data folder is known: an empty
    // selection name is an error here, while ShellLaunchOptions reads it as no name.
    const Case cases[] = {
        {{app, "--pasteboard", "P"}, false, "--pasteboard" + needs},
        {{app, "--skip-onboarding"}, false, "--skip-onboarding" + needs},
        {{app, "--skip-onboarding", "--pasteboard", "P"}, false, "--skip-onboarding" + needs},
        {{app, "--pasteboard", "P", "--data-dir", "/d"}, false, ""},
        {{app, "--skip-onboarding", "tavlo://open"}, true, ""},
        {{app, "--pasteboard", ""}, true, "--pasteboard needs a selection name"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.back());
        const LaunchCommandLine read = LaunchCommandLine::read(test.arguments, test.dataFolderFromEnvironment);
        // The action follows from the problem text, so a row cannot ask for a refusal without
        // saying why.
        EXPECT_EQ(read.action, test.problem.empty() ? LaunchCommandLine::Action::run : LaunchCommandLine::Action::refuse);
        EXPECT_EQ(read.problem, test.problem);
    }
}

TEST(ShellLaunchOptions, OnboardingShowsOnlyWhenNotCompletedAndNotSkipped)
{
    ShellLaunchOptions options;
    EXPECT_TRUE(options.showsOnboarding(false));
    EXPECT_FALSE(options.showsOnboarding(true));
    options.skipsOnboarding = true;
    EXPECT_FALSE(options.showsOnboarding(false));
}

// Uses lstat so that a symbolic link is reported as itself and not as its target. The mask drops
// the file type and keeps the permission, set-id and sticky bits. If lstat fails, the test is
// marked failed and the zeroed status gives 0.
unsigned modeOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(RuntimeFolder, OneDataFolderSpelledAnyWayMapsToOneFolderAndOthersDoNot)
{
    const fs::path base = "/run/user/1000";
    const fs::path folder = RuntimeFolder::isolated("/data/D", base);
    EXPECT_EQ(folder.parent_path(), base);
    const std::string name = folder.filename();
    // The 22 characters are the 6 of "tavlo-" and 16 lowercase hex digits, which is a 64-bit value
    // with its leading zeros kept. The search starts at 6 to skip the prefix.
    EXPECT_TRUE(name.size() == 22 && name.starts_with("tavlo-") && name.find_first_not_of("0123456789abcdef", 6) == std::string::npos)
        << folder;
    // Resolving the dots is not enough: "/data/D/x/.." normalizes to "/data/D/", so the trailing
    // slash has to go as well before the path is hashed.
    for (const char* spelling : {"/data/D/", "/data/D/x/..", "/data/./D", "/data/E/../D"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(RuntimeFolder::isolated(spelling, base), folder);
    }
    EXPECT_NE(RuntimeFolder::isolated("/data/E", base), folder);
    // A folder whose path merely begins with the other's must still get its own name.
    EXPECT_NE(RuntimeFolder::isolated("/data/D2", base), folder);
    // The FNV-1a 64-bit hash of the single byte "/", worked out by hand.
    EXPECT_EQ(RuntimeFolder::isolated("/", base).filename(), "tavlo-af63a24c860189fe");
}

TEST(ShellLaunchOptions, IsolatedPathsLiveInTheDataFolderWithAPrivateRuntimeFolder)
{
    testing::TemporaryDirectory folder;
    // The base folder is made first, because the runtime folder is placed inside it.
    fs::create_directory(folder / "run");
    const ShellLaunchOptions options = isolatedAt(folder / "data");
    // This call also creates the runtime folder on disk, which the mode check below depends on.
    // RuntimeFolder::isolated gives the path to compare with.
    const TavloPaths paths = options.paths(folder / "run");
    const fs::path runtime = RuntimeFolder::isolated(folder / "data", folder / "run");
    EXPECT_EQ(paths.applicationSupport, folder / "data" / "Support");
    EXPECT_EQ(paths.caches, folder / "data" / "Caches");
    EXPECT_EQ(paths.temporary, runtime);
    EXPECT_EQ(modeOf(runtime), 0700u);
    EXPECT_NO_THROW(options.paths(folder / "run")); // a second run finds it ready

    // A runtime folder another user could read, or that belongs to someone else, is refused.
    fs::permissions(runtime, fs::perms(0755));
    EXPECT_THROW(options.paths(folder / "run"), fs::filesystem_error);
    // Puts the right mode back, so that the next refusal can only come from the owner.
    fs::permissions(runtime, fs::perms(0700));
    // Giving a folder to another user needs root, so for other users this part does not run.
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
        EXPECT_THROW(options.paths(folder / "run"), fs::filesystem_error);
    }
    // fs::remove throws on a folder that is not empty, so this also relies on paths() having left
    // nothing inside.
    fs::remove(runtime);
    // The link leads to an existing directory, so a check that merely asks whether a directory is
    // there would accept it.
    fs::create_directory_symlink(folder / "run", runtime);
    EXPECT_THROW(options.paths(folder / "run"), fs::filesystem_error);
}

// The application binds where the command-line tool looks first, in every place the socket can
// live: the session's runtime folder or our own folder in $TMPDIR without one, the data folder of
// an isolated run, or that run's own runtime folder when the data folder's path is too long.
TEST(ShellLaunchOptions, TheApplicationAndTheToolAgreeWhereTheSocketIs)
{
    testing::TemporaryDirectory folder;
    const std::string user = "tavlo-" + std::to_string(::getuid());
    const fs::path shortData = folder / "data";
    // A Unix socket address on Linux holds a path of at most 108 bytes, so a folder name of 120
    // characters alone rules out a socket inside the data folder.
    const fs::path longData = folder / std::string(120, 'd');
    // Rebuilds the name of an isolated run's runtime folder from its key, so a row can place it
    // under either base.
    const auto key = [](const fs::path& data) { return "tavlo-" + RuntimeFolder::isolatedKey(data); };
    struct Case {
        const char* name;
        bool sessionRuntimeFolder;
        std::optional<fs::path> dataFolder;
        fs::path socket;
    };
    // The long data folder appears twice because its runtime folder sits under the session's
    // folder when there is one, and otherwise one level deeper, inside the per-user folder in
    // $TMPDIR.
    const Case cases[] = {
        {"normal run", true, std::nullopt, folder / "run" / "tavlo.sock"},
        {"normal run without a runtime folder", false, std::nullopt, folder / "tmp" / user / "tavlo.sock"},
        {"isolated run", true, shortData, shortData / "Support" / "tavlo.sock"},
        {"isolated run, long data folder", true, longData, folder / "run" / key(longData) / "com.pemtar.Tavlo.sock"},
        {"isolated run, long data folder, no runtime folder", false, longData,
         folder / "tmp" / user / key(longData) / "com.pemtar.Tavlo.sock"},
    };
    testing::ScopedEnvironment environment;
    // Points the per-user folders into the temporary directory, to keep the normal runs away from
    // the real user's data.
    environment.set("XDG_DATA_HOME", (folder / "home-data").string());
    environment.set("XDG_CACHE_HOME", (folder / "home-cache").string());
    environment.set("TMPDIR", (folder / "tmp").string());
    fs::create_directories(folder / "tmp");
    fs::create_directories(folder / "run");
    // The mode that create_directories gives depends on the umask, so it is replaced with exactly
    // 0700, access for the owner alone.
    fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // This has to come before the lookups below: neither side is handed the session folder as
        // an argument, so both depend on the environment for it.
        environment.set("XDG_RUNTIME_DIR", testCase.sessionRuntimeFolder ? std::optional((folder / "run").string()) : std::nullopt);
        ShellLaunchOptions options;
        options.dataDirectory = testCase.dataFolder;

        // The tool's side: the data folder leads to a primary and a fallback folder, and these to
        // an ordered list of candidates. Only the first has to match, since the application binds
        // a single socket.
        const TavloPaths::SocketFolders folders = TavloPaths::socketFolders(testCase.dataFolder);
        const std::vector<fs::path> looked = IPCSocketPath::candidates(folders.primary, folders.fallback);
        // Calling front() on an empty vector is undefined, so the test stops here instead of going
        // on.
        ASSERT_FALSE(looked.empty());
        EXPECT_EQ(looked.front(), testCase.socket) << "where the tool looks first";
        // The application's side goes through preparedBase() and paths(), a different route from
        // the tool's, and is compared with the same expected path.
        EXPECT_EQ(options.paths(RuntimeFolder::preparedBase()).ipcSocket, testCase.socket) << "where the application binds";
    }
}

// Blocks the calling thread until the asynchronous request is done, which lets the plain threads
// below use it too.
std::vector<std::uint8_t> keyOf(EphemeralKeyStore& store, const std::string& name)
{
    return syncWait(store.key(name));
}

TEST(EphemeralKeyStore, KeepsAKeyUntilDeletedAndRacingFirstRequestsAgree)
{
    EphemeralKeyStore store;
    const auto first = keyOf(store, "sealing");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(keyOf(store, "sealing"), first);
    EXPECT_NE(keyOf(store, "other"), first);
    syncWait(store.deleteKey("sealing"));
    // Deleting a name that has no key must pass quietly.
    syncWait(store.deleteKey("never there"));
    // After the deletion the same name gets a fresh key, so nothing of the old one may be kept.
    EXPECT_NE(keyOf(store, "sealing"), first);

    // The vector has its full size before any thread starts. Each thread holds a reference to its
    // own element, so growing the vector would leave those dangling, and separate elements need no
    // lock.
    std::vector<std::vector<std::uint8_t>> keys(8);
    std::vector<std::thread> threads;
    for (auto& key : keys)
        threads.emplace_back([&store, &key] { key = keyOf(store, "raced"); });
    // All threads are joined before the keys are read, and before the store they share goes out of
    // scope.
    for (auto& thread : threads)
        thread.join();
    // Whichever request comes first creates the key, and the other seven must receive that one
    // instead of storing their own over it.
    for (const auto& key : keys)
        EXPECT_EQ(key, keys.front());
}

} // namespace
} // namespace tavlo
