// Dated backups and the staged restore, on real library files: naming and listing, when one is
// due, pruning, and restoring without ever losing the library a restore replaces.
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/BackupStamp.h"

#include "TavloAppCore/AppCoreTesting.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using testing::contentsOf;
using testing::writeContents;
using testing::moments::aMorning;

// Collects bare file names, without the folder and from one level only. directory_iterator throws
// on a missing folder, so the folder has to exist.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

TEST(BackupStamp, IsTheUTCTimeToTheSecondAndReadsBackOnlyInItsExactForm)
{
    EXPECT_EQ(BackupStamp::text(aMorning), "2026-03-02-090503");
    // The milliseconds are cut off, not rounded: 999 ms later is still second 03, so two moments
    // within one second share a stamp.
    EXPECT_EQ(BackupStamp::text(Timestamp(aMorning.milliseconds + 999)), "2026-03-02-090503");
    EXPECT_EQ(BackupStamp::time("2026-03-02-090503"), aMorning);
    // In turn: a day February lacks, hour 24, a one-digit month, another separator, a trailing
    // zone letter, a prefix and nothing at all. A lenient parser would take some of these, and
    // files of other kinds would then count as dated backups.
    for (const char* text : {"2026-02-30-090503", "2026-03-02-240000", "2026-3-02-090503", "2026-03-02T090503", "2026-03-02-090503Z",
                             "before-restore-2026-03-02-090503", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BackupStamp::time(text), std::nullopt);
    }
}

TEST(BackupSchedule, ListsOnlyDatedBackupsNewestFirstAndKnowsWhenOneIsDue)
{
    testing::TemporaryDirectory folder;
    const BackupSchedule schedule = BackupSchedule::standard(folder / "Backups");
    EXPECT_TRUE(schedule.backups().empty()) << "a missing folder lists nothing";
    // With no backup to measure from, one is due at once.
    EXPECT_TRUE(schedule.isDue(aMorning));

    fs::create_directory(folder / "Backups");
    // Thirty hours before 2026-03-02 09:05:03 is 2026-03-01 03:05:03, so the two dated names
    // differ in both day and time.
    const Timestamp older = aMorning.advanced(-Duration::hours(30));
    // Only the first two names are plain dated backups. Four of the others carry a stamp of
    // 10:00:00, later than aMorning, so listing one by mistake would put it in front and also
    // shift when the next backup is due. The content is a mere "x", so the listing has to go by
    // names alone.
    for (const std::string& name :
         {BackupSchedule::fileName(older), BackupSchedule::fileName(aMorning), std::string("Tavlo-damaged-2026-03-02-100000.sqlite"),
          std::string("Tavlo-before-restore-2026-03-02-100000.sqlite"), std::string("Tavlo-notes.sqlite"),
          std::string("Tavlo-2026-03-02-100000.sqlite-wal"), std::string(".Tavlo-2026-03-02-100000.sqlite.partial")})
        writeContents(folder / "Backups" / name, "x");
    // Comparing whole vectors checks the order too. The dates must come from the names, as both
    // files were written just now.
    EXPECT_EQ(schedule.backups(),
              (std::vector<BackupSchedule::Backup>{
                  {folder / "Backups" / "Tavlo-2026-03-02-090503.sqlite", aMorning},
                  {folder / "Backups" / BackupSchedule::fileName(older), older},
              }));

    struct Case {
        Duration sinceNewest;
        bool due;
    };
    // The limit is inclusive: 23 h 59 min after the newest backup none is due, at 24 h one is. At
    // minus one minute the newest backup lies in the future, as after a clock was set back; that
    // counts as due, or backups would stop until the clock caught up.
    for (const Case& test : {Case{Duration::hours(23) + Duration::minutes(59), false}, Case{Duration::hours(24), true},
                             Case{Duration::minutes(-1), true}, Case{Duration::zero(), false}}) {
        SCOPED_TRACE(test.sinceNewest.wholeSeconds());
        EXPECT_EQ(schedule.isDue(aMorning.advanced(test.sinceNewest)), test.due);
    }
}

class LibraryBackupTest : public testing::AppCoreTest {
protected:
    // Drives the backup task to its end and hands back its result; an exception from the task
    // comes out here as well, which AFailedBackupPrunesNothing needs.
    fs::path makeBackup(const BackupSchedule& schedule, Timestamp now) { return run(schedule.makeBackup(maintenance, now)); }

    // Must stay declared before maintenance, whose initializer uses its database, blobs and time:
    // members are initialized in declaration order.
    testing::LibraryFixture library;
    std::shared_ptr<MaintenanceRepository> maintenance =
        std::make_shared<MaintenanceRepository>(library.database, library.blobs, library.time);
};

TEST_F(LibraryBackupTest, MakingABackupPrunesToTheNewestSevenAndNeverTouchesOtherCopies)
{
    const BackupSchedule schedule = BackupSchedule::standard(library.paths.backups);
    // Eight daily files, from eight days old to one day old. With the new backup that makes nine,
    // so pruning to seven has to remove those of days 8 and 7.
    for (int day = 8; day >= 1; --day)
        writeContents(library.paths.backups / BackupSchedule::fileName(aMorning.advanced(-Duration::hours(24 * day))), "old");
    // Stamped 2020, these two would be the first to go if pruning counted them among the backups.
    writeContents(library.paths.backups / "Tavlo-damaged-2020-01-01-000000.sqlite", "kept");
    writeContents(library.paths.backups / "Tavlo-before-restore-2020-01-01-000000.sqlite", "kept");

    const fs::path made = makeBackup(schedule, aMorning);
    EXPECT_EQ(made, library.paths.backups / "Tavlo-2026-03-02-090503.sqlite");
    const auto listed = schedule.backups();
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed.front().url, made);
    // The new backup and days 1 to 6 make seven, so the oldest one left is six days old.
    EXPECT_EQ(listed.back().date, aMorning.advanced(-Duration::hours(24 * 6)));
    EXPECT_TRUE(fs::exists(library.paths.backups / "Tavlo-damaged-2020-01-01-000000.sqlite"));
    EXPECT_TRUE(fs::exists(library.paths.backups / "Tavlo-before-restore-2020-01-01-000000.sqlite"));

    // The copy is a sound database by SQLite's own command-line tool.
    EXPECT_EQ(testing::standardOutputOf({"sqlite3", "-readonly", made.string(), "PRAGMA quick_check;"}), "ok\n");
    EXPECT_TRUE(TavloDatabase::checkHealth(made));

    // A second backup in the same second replaces the first; keep 0 still keeps the newest.
    BackupSchedule keepNone = schedule;
    // Taken literally, 0 would delete the backup just made; it acts as 1 here, and the six older
    // files go.
    keepNone.keep = 0;
    EXPECT_EQ(makeBackup(keepNone, aMorning), made);
    EXPECT_EQ(keepNone.backups(), (std::vector<BackupSchedule::Backup>{{made, aMorning}}));
}

TEST_F(LibraryBackupTest, AFailedBackupPrunesNothing)
{
    // Keeping 1 means that a prune would delete at least two of the three old files, so a prune
    // after the failure could not go unnoticed.
    const BackupSchedule schedule{library.paths.backups, 1, BackupSchedule::standardInterval};
    std::vector<fs::path> old;
    for (int day = 1; day <= 3; ++day) {
        old.push_back(library.paths.backups / BackupSchedule::fileName(aMorning.advanced(-Duration::hours(24 * day))));
        writeContents(old.back(), "old");
    }
    // A folder where the backup's file must go.
    fs::create_directory(library.paths.backups / BackupSchedule::fileName(aMorning));
    // The file inside keeps the folder from being removed by a plain remove, so the backup cannot
    // clear the way for itself.
    writeContents(library.paths.backups / BackupSchedule::fileName(aMorning) / "inside", "x");
    EXPECT_ANY_THROW(makeBackup(schedule, aMorning));
    for (const fs::path& file : old)
        EXPECT_TRUE(fs::exists(file)) << file;
}

// Starts each restore test from two files of known, different content: a sound backup and the
// closed library that the restore is to replace.
class RestoreTest : public LibraryBackupTest {
protected:
    // A backup of the library as it is now, then the library changed and closed with side files
    // beside it, as a crash would leave them.
    void SetUp() override
    {
        // Stamped 48 hours back, 2026-02-28, so its name cannot clash with anything named after
        // aMorning.
        backup = makeBackup(BackupSchedule::standard(library.paths.backups), aMorning.advanced(-Duration::hours(48)));
        library.write([](Connection& connection) { connection.execute("CREATE TABLE later(x)"); });
        // The repository was built on the library's database, so it is let go before the library
        // closes.
        maintenance.reset();
        library.close();
        database = library.paths.database;
        // Written only after the close, because SQLite may itself remove or rewrite its side files
        // while closing. The texts are no real logs; the tests only follow where they end up.
        writeContents(database.string() + "-wal", "committed transactions");
        writeContents(database.string() + "-shm", "index");
        writeContents(database.string() + "-journal", "rollback");
        libraryBytes = contentsOf(database);
        // If both files were equal, the later comparisons could not tell a restored library from
        // an untouched one.
        ASSERT_NE(libraryBytes, contentsOf(backup));
    }

    // SQLite appends the suffix to the whole file name, extension included, so this must not
    // replace the extension.
    fs::path set(const std::string& suffix) const { return fs::path(database.string() + suffix); }

    fs::path backup;
    fs::path database;
    std::string libraryBytes;
};

TEST_F(RestoreTest, AppliesTheStagedBackupAndKeepsTheReplacedLibraryWithItsLog)
{
    const BackupRestore restore(library.paths);
    restore.stage(backup);
    // The marker holds nothing but the backup's path, with no line break at its end.
    EXPECT_EQ(contentsOf(restore.marker()), backup.string());
    EXPECT_EQ(restore.pendingBackup(), backup);

    EXPECT_EQ(restore.applyPending(aMorning), backup);
    EXPECT_EQ(contentsOf(database), contentsOf(backup));
    EXPECT_TRUE(fs::exists(backup)) << "the backup stays where it was";
    EXPECT_FALSE(fs::exists(restore.marker()));
    // SQLite would take a leftover log or journal for the restored file's own and could play
    // foreign pages into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(set(suffix))) << suffix;
    // Named after the moment the restore is applied, not after the backup's stamp.
    const fs::path replaced = library.paths.backups / "Tavlo-before-restore-2026-03-02-090503.sqlite";
    EXPECT_EQ(contentsOf(replaced), libraryBytes);
    // The log moves along under the new name, since committed transactions may exist only there;
    // without it the kept copy could lack the newest changes.
    EXPECT_EQ(contentsOf(replaced.string() + "-wal"), "committed transactions");
    EXPECT_EQ(contentsOf(replaced.string() + "-journal"), "rollback");
    EXPECT_TRUE(TavloDatabase::checkHealth(database));
    EXPECT_EQ(restore.applyPending(aMorning), std::nullopt) << "nothing is staged any more";

    // A second restore in the same second does not replace the first copy.
    restore.stage(backup);
    restore.applyPending(aMorning);
    EXPECT_EQ(contentsOf(replaced), libraryBytes);
    // The name is already taken, so the second copy gets "-2" ahead of the extension.
    EXPECT_TRUE(fs::exists(library.paths.backups / "Tavlo-before-restore-2026-03-02-090503-2.sqlite"));
}

TEST_F(RestoreTest, AFailedCopyPutsTheLibraryBackWithItsLog)
{
    // Stands in for the copy step: it writes part of the target, removes it and throws, so the
    // restore fails after the old library has left its place.
    const BackupRestore restore(library.paths, &TavloDatabase::checkHealth, [](const fs::path& target, const fs::path&) {
        writeContents(target, "half a copy");
        fs::remove(target);
        throw fs::filesystem_error("disk full", target, std::make_error_code(std::errc::no_space_on_device));
    });
    restore.stage(backup);
    EXPECT_THROW(restore.applyPending(aMorning), fs::filesystem_error);
    EXPECT_EQ(contentsOf(database), libraryBytes);
    EXPECT_EQ(contentsOf(set("-wal")), "committed transactions");
    EXPECT_EQ(contentsOf(set("-journal")), "rollback");
    EXPECT_FALSE(fs::exists(restore.marker())) << "a broken restore is tried once";
    // The library is back in its place, so no second copy of it may remain among the backups.
    for (const std::string& name : namesIn(library.paths.backups))
        EXPECT_FALSE(name.starts_with("Tavlo-before-restore-")) << name;
}

TEST_F(RestoreTest, AStagedFileThatIsNoSoundLibraryIsRefused)
{
    const BackupRestore restore(library.paths);
    // The name is that of a proper dated backup, so only the content can get it refused.
    const fs::path notes = library.paths.backups / "Tavlo-2026-03-01-000000.sqlite";
    writeContents(notes, "not a database at all");
    // Staging does not look inside the file; the health check comes when the restore is applied,
    // before the library is touched.
    restore.stage(notes);
    EXPECT_THROW(restore.applyPending(aMorning), BackupRestore::UnsoundBackup);
    EXPECT_EQ(contentsOf(database), libraryBytes);
    EXPECT_EQ(contentsOf(set("-wal")), "committed transactions");
    EXPECT_FALSE(fs::exists(restore.marker()));
}

TEST_F(RestoreTest, AMissingBackupIsNeitherStagedNorRestored)
{
    const BackupRestore restore(library.paths);
    EXPECT_THROW(restore.stage(library.paths.backups / "gone.sqlite"), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(restore.marker()));

    // Deleted after it was staged: the marker goes, the library stays.
    const fs::path doomed = library.paths.backups / "doomed.sqlite";
    fs::copy_file(backup, doomed);
    restore.stage(doomed);
    fs::remove(doomed);
    // A backup that has vanished is no error at this point: applying reports that nothing was
    // restored, where staging a missing file throws.
    EXPECT_EQ(restore.applyPending(aMorning), std::nullopt);
    EXPECT_FALSE(fs::exists(restore.marker()));
    EXPECT_EQ(contentsOf(database), libraryBytes);

    // A marker that is not UTF-8 is left alone.
    writeContents(restore.marker(), "\xff\xfe");
    EXPECT_EQ(restore.pendingBackup(), std::nullopt);
    EXPECT_EQ(restore.applyPending(aMorning), std::nullopt);
    EXPECT_TRUE(fs::exists(restore.marker()));
}

TEST_F(RestoreTest, WithoutALibraryStaleSideFilesGoAndTheBackupIsCopiedIn)
{
    // Leaves the three side files without their library, so there is nothing worth setting aside.
    fs::remove(database);
    const BackupRestore restore(library.paths);
    restore.stage(backup);
    EXPECT_EQ(restore.applyPending(aMorning), backup);
    EXPECT_EQ(contentsOf(database), contentsOf(backup));
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(set(suffix))) << suffix;
    for (const std::string& name : namesIn(library.paths.backups))
        EXPECT_FALSE(name.starts_with("Tavlo-before-restore-")) << name;
}

} // namespace
} // namespace tavlo
