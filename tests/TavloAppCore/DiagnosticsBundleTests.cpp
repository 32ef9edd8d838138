/*
 * Checks the diagnostics folder a user can export: which files are written, under what name and
 * permissions, and what they say. The tests follow the data from its collection (log lines from a
 * store, sizes from disk, the system's name) to the written text files. A fixed export date and an
 * explicit time zone keep names and timestamps reproducible, and temporary folders keep the tests
 * apart. The last test fills the real sources with one marker text and searches the finished
 * folder for it, so it covers collecting and writing together.
 */
#include "TavloAppCore/DiagnosticsBundle.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloSupport/Log.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// 2026-03-05T14:07:09.500Z.
const Timestamp exportDate(1'772'719'629'500);

// Reads in binary so line ends are compared as written. A file that cannot be opened reads as an
// empty string, which is why an empty section is expected as "\n" and not as "".
std::string contents(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The content does not matter, only the exact size.
void writeFile(const fs::path& file, std::size_t bytes)
{
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

// Masks away the file type and leaves the nine permission bits. If stat fails, the zeroed struct
// gives 0, which matches neither mode the tests expect.
mode_t permissionsOf(const fs::path& path)
{
    struct stat status { };
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Makes an entry of the application's own subsystem, the kind collectLog keeps; tests change
// single fields to get entries it must leave out.
LogEntry logEntry(std::int64_t millisecondsSince1970, std::string category, std::string message)
{
    LogEntry entry;
    entry.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(millisecondsSince1970));
    entry.level = LogLevel::error;
    entry.subsystem = std::string(Log::subsystem);
    entry.category = std::move(category);
    entry.message = std::move(message);
    return entry;
}

// The sizes are given out of alphabetical order and one of them is 0, so the report's text shows
// that it sorts by name and still prints an empty store.
DiagnosticsBundle sampleBundle()
{
    return DiagnosticsBundle{
        .environment =
            {
                .appVersion = "0.1.0",
                .build = "42",
                .systemVersion = "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64",
                .locale = "tr_TR",
                .permissions = PermissionStatus{false, true, PasteboardAccessState::ask},
                .storeSizes = {{"database", 1'228'800}, {"blobs", 52'000'000}, {"backups", 0}},
            },
        .settings = {"appLockEnabled = false", "snippetKeywordPrefix = <7 characters>"},
        .log = {"2026-03-05T14:07:09Z [capture] Skipped a copy"},
    };
}

TEST(DiagnosticsBundleTest, WritesThreePrivateFilesIntoAFolderNamedInTheGivenZone)
{
    testing::TemporaryDirectory chosen;
    // The parent folder does not exist yet, so write has to create it too. The export time
    // 14:07:09 UTC is 17:07:09 in Istanbul, hence 170709 in the folder's name, while the log lines
    // keep their UTC times.
    const fs::path folder = sampleBundle().write(chosen / "missing parent", exportDate, "Europe/Istanbul");

    EXPECT_EQ(folder, chosen / "missing parent" / "Tavlo Diagnostics 2026-03-05 170709");
    EXPECT_EQ(contents(folder / "report.txt"),
              "Tavlo 0.1.0 (42)\n"
              "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64\n"
              "Locale tr_TR\n"
              "Accessibility false, post events true, pasteboard ask\n"
              "backups: 0 bytes\n"
              "blobs: 52000000 bytes\n"
              "database: 1228800 bytes\n"
              "Clip content is not included in this bundle.\n");
    EXPECT_EQ(contents(folder / "settings.txt"), "appLockEnabled = false\nsnippetKeywordPrefix = <7 characters>\n");
    EXPECT_EQ(contents(folder / "log.txt"), "2026-03-05T14:07:09Z [capture] Skipped a copy\n");
    EXPECT_EQ(permissionsOf(folder), 0700u);
    for (const char* file : {"report.txt", "settings.txt", "log.txt"})
        EXPECT_EQ(permissionsOf(folder / file), 0600u) << file;

    // A second export in the same second replaces the files; no permissions, no settings and no
    // log give no line and empty files.
    DiagnosticsBundle bare = sampleBundle();
    bare.environment.permissions.reset();
    bare.settings.clear();
    bare.log.clear();
    // 09.500 plus 400 ms is 09.900, still the same second, so the name is the same and the
    // existing folder is written again.
    EXPECT_EQ(bare.write(chosen / "missing parent", exportDate.advanced(Duration::milliseconds(400)), "Europe/Istanbul"), folder);
    EXPECT_EQ(contents(folder / "report.txt").find("Accessibility"), std::string::npos);
    EXPECT_EQ(contents(folder / "settings.txt"), "\n");
    EXPECT_EQ(contents(folder / "log.txt"), "\n");
}

TEST(DiagnosticsBundleTest, CollectsTheOldestOwnLogLinesOfTheWindow)
{
    testing::TemporaryDirectory logFolder;
    LogStore store;
    store.setStandardErrorThreshold(std::nullopt);
    store.setFolder(logFolder.path());
    const std::int64_t now = exportDate.milliseconds;
    // The window is 24 hours, 86,400,000 ms; this entry is one millisecond older than its start.
    store.write(logEntry(now - 86'400'001, "app", "too old"));
    LogEntry foreign = logEntry(now - 1000, "app", "another program");
    foreign.subsystem = "org.example.Other";
    store.write(foreign);
    LogEntry signpost = logEntry(now - 1000, "perf", "launch");
    // A signpost mark makes this a timing entry, which is not a log line for the bundle even
    // though its subsystem and time fit.
    signpost.signpost = SignpostMark{SignpostPhase::begin, "launch", 1, std::nullopt};
    store.write(signpost);
    for (std::int64_t index = 0; index < 5003; ++index)
        store.write(logEntry(now - 86'400'000 + index * 1000, "capture", "line " + std::to_string(index)));

    const std::vector<std::string> lines = DiagnosticsBundle::collectLog(5000, Duration::seconds(86'400), exportDate, store);
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines.front(), "2026-03-04T14:07:09Z [capture] line 0");
    EXPECT_EQ(lines.back(), "2026-03-04T15:30:28Z [capture] line 4999");
}

TEST(DiagnosticsBundleTest, MeasuresRegularFilesWithoutFollowingLinks)
{
    testing::TemporaryDirectory root;
    fs::create_directories(root / "Blobs" / "ab");
    writeFile(root / "Blobs" / "ab" / "one", 300);
    writeFile(root / "Blobs" / ".hidden", 45);
    writeFile(root / "elsewhere.bin", 100'000);
    fs::create_directories(root / "Other");
    writeFile(root / "Other" / "big", 200'000);
    fs::create_symlink(root / "elsewhere.bin", root / "Blobs" / "linked file");
    fs::create_directory_symlink(root / "Other", root / "Blobs" / "linked folder");
    fs::create_symlink(root / "elsewhere.bin", root / "Tavlo.sqlite");

    // 300 bytes in the subfolder plus 45 in the hidden file. Following the links would add the
    // 100,000 and 200,000 bytes that lie outside the folder.
    EXPECT_EQ(DiagnosticsBundle::measureStoreSizes(root / "Blobs"), 345);
    EXPECT_EQ(DiagnosticsBundle::measureStoreSizes(root / "Blobs" / "ab" / "one"), 300);
    // A link given as the path itself is not followed either, and a path that does not exist
    // counts as 0 instead of failing.
    EXPECT_EQ(DiagnosticsBundle::measureStoreSizes(root / "Tavlo.sqlite"), 0);
    EXPECT_EQ(DiagnosticsBundle::measureStoreSizes(root / "Backups"), 0);
}

TEST(DiagnosticsBundleTest, NamesThisSystemFromOsReleaseAndTheKernel)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string kernel = std::string(names.sysname) + " " + names.release;
    testing::TemporaryDirectory folder;
    // In the file the value is quoted and holds escaped quotes; both layers must be removed. NAME
    // comes first and ends in a similar key, so the key has to match as a whole.
    std::ofstream(folder / "os-release") << "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian \\\"Bookworm\\\" 12\"\nID=debian\n";
    std::ofstream(folder / "plain") << "PRETTY_NAME=Alpine\n";

    EXPECT_EQ(DiagnosticsBundle::systemVersion(folder / "os-release"), "Debian \"Bookworm\" 12, " + kernel);
    EXPECT_EQ(DiagnosticsBundle::systemVersion(folder / "plain"), "Alpine, " + kernel);
    // Without a readable file the kernel stands alone, with no leading comma.
    EXPECT_EQ(DiagnosticsBundle::systemVersion(folder / "missing"), kernel);
}

TEST(DiagnosticsBundleTest, NoByteOfTheBundleHoldsClipContentAWindowTitleOrAFreeTextSetting)
{
    // One distinctive text is planted as clip content, window title, ignore pattern and snippet
    // prefix, so a single search covers all four ways it could reach the bundle.
    const std::string marker = "Marker Zebra Quokka 7731";
    testing::CapturedLog log;
    testing::LibraryFixture library;
    ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
    syncWait(clips.ingest(testing::textCopy(marker, ContentKind::text, Sensitivity::sensitive)));
    Log::logger(Log::Category::capture).notice("Copied in window {}", marker);
    const auto preferences = Preferences::inMemory();
    preferences->ignoredWindowTitlePatterns.set({marker});
    preferences->snippetKeywordPrefix.set(marker);

    DiagnosticsBundle bundle = sampleBundle();
    bundle.settings = preferences->diagnosticsSummary();
    // Uses the current time, not exportDate: the notice above was logged just now and would fall
    // outside a window that ends at the fixed date.
    bundle.log = DiagnosticsBundle::collectLog(5000, Duration::seconds(86'400), SystemTimeSource().now());
    bundle.environment.storeSizes = {
        {"database", DiagnosticsBundle::measureStoreSizes(library.paths.database)},
        {"blobs", DiagnosticsBundle::measureStoreSizes(library.paths.blobs)},
        {"backups", DiagnosticsBundle::measureStoreSizes(library.paths.backups)},
    };
    testing::TemporaryDirectory chosen;
    const fs::path folder = bundle.write(chosen.path(), exportDate, "UTC");

    EXPECT_GT(bundle.environment.storeSizes["database"], 0);
    // Shows that the notice did reach the log with its argument masked; without this check the
    // search below would also pass on an empty log.
    EXPECT_NE(contents(folder / "log.txt").find("Copied in window <private>"), std::string::npos);
    EXPECT_EQ(testing::filesHolding(folder, {marker}), std::vector<std::string>{});
}

} // namespace
} // namespace tavlo
