// The library's launch check and the recovery screen's model, on real library files: what counts
// as damaged or missing, which backup is offered, and the one choice the user makes.
#include "TavloAppCore/DatabaseRecovery.h"
#include "TavloAppCore/DatabaseRecoveryModel.h"

#include "TavloAppCore/AppCoreTesting.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"
#include "TavloStorage/TavloDatabase.h"

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using RecoveryProblem = DatabaseRecovery::Problem;
using RecoveryOutcome = DatabaseRecoveryModel::Outcome;

using testing::contentsOf;
using testing::writeContents;
using testing::moments::aMorning;

// A closed library with two sound dated backups of it, two and three days old.
class RecoveryTest : public testing::AppCoreTest {
protected:
    void SetUp() override
    {
        // The backups are taken while the library is open. The repository is then let go before
        // the library closes, so that nothing made here still uses the database file when a test
        // cuts, renames or deletes it.
        auto maintenance = std::make_shared<MaintenanceRepository>(library.database, library.blobs, library.time);
        const BackupSchedule schedule = BackupSchedule::standard(library.paths.backups);
        // Counted back from 2 March 2026, 72 hours give 27 February and 48 hours give 28 February,
        // so `newer` is the one to be offered while both are sound.
        older = run(schedule.makeBackup(maintenance, aMorning.advanced(-Duration::hours(72))));
        newer = run(schedule.makeBackup(maintenance, aMorning.advanced(-Duration::hours(48))));
        maintenance.reset();
        library.close();
        // The model takes its moment from this clock, which is why the tests can expect file names
        // ending in 2026-03-02-090503.
        time->set(aMorning);
    }

    // Each call builds a new DatabaseRecovery from the paths alone, so a test may change the files
    // between two checks and nothing found earlier is carried over.
    std::optional<RecoveryProblem> check() { return run(recovery().check()); }
    DatabaseRecovery recovery() const { return DatabaseRecovery(library.paths); }
    // The suffix goes after the complete file name, extension included, because SQLite names its
    // side files that way.
    fs::path side(const std::string& suffix) const { return fs::path(library.paths.database.string() + suffix); }

    // Null when the check finds no problem, so tests that go on to use the model assert on the
    // pointer first.
    std::shared_ptr<DatabaseRecoveryModel> makeModel() { return run(DatabaseRecoveryModel::make(recovery(), time, main)); }

    testing::CapturedLog log;
    testing::LibraryFixture library;
    fs::path older;
    fs::path newer;
};

TEST_F(RecoveryTest, ASoundLibraryOrAFirstLaunchNeedsNoRecovery)
{
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_EQ(makeModel(), nullptr);

    // Both have to go: with a backup left behind, an absent library file counts as missing and not
    // as a first launch.
    fs::remove(library.paths.database);
    fs::remove_all(library.paths.backups);
    EXPECT_EQ(check(), std::nullopt) << "no file and never a backup: a first launch";
}

TEST_F(RecoveryTest, ATruncatedLibraryIsDamagedAndADeletedOneWithBackupsIsMissing)
{
    const std::string bytes = contentsOf(library.paths.database);
    // The first third still begins with a valid SQLite header, so the damage shows only in the
    // pages that are gone. The 14 bytes written next are the other case, too short to hold even
    // the 100-byte header.
    writeContents(library.paths.database, bytes.substr(0, bytes.size() / 3));
    EXPECT_EQ(check(), RecoveryProblem::damaged);
    writeContents(library.paths.database, "not a database");
    EXPECT_EQ(check(), RecoveryProblem::damaged);

    fs::remove(library.paths.database);
    EXPECT_EQ(check(), RecoveryProblem::missing);
    const auto model = makeModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->problem, RecoveryProblem::missing);
    ASSERT_TRUE(model->backup);
    EXPECT_EQ(model->backup->url, newer);
}

TEST_F(RecoveryTest, ADamagedNewestBackupIsPassedOverForAnOlderSoundOne)
{
    writeContents(library.paths.database, "damaged");
    // The cut backup is still the newest by date, so the search must look inside each file and not
    // stop at the latest name.
    writeContents(newer, contentsOf(newer).substr(0, 1000));
    EXPECT_EQ(run(recovery().newestIntactBackup()), (DatabaseRecovery::Backup{older, aMorning.advanced(-Duration::hours(72))}));
    writeContents(older, "damaged too");
    EXPECT_EQ(run(recovery().newestIntactBackup()), std::nullopt);
}

TEST_F(RecoveryTest, StartingEmptySetsTheWholeLibraryAsideByteForByte)
{
    writeContents(library.paths.database, "damaged library");
    // With SQLite's write-ahead log, committed changes may still be in the -wal file alone. The
    // side files must therefore move with the database and keep their suffixes after its new name,
    // or the set could no longer be opened as one.
    writeContents(side("-wal"), "its log");
    writeContents(side("-shm"), "its index");
    writeContents(side("-journal"), "its journal");
    const auto aside = recovery().moveDamagedAside(aMorning);
    const fs::path expected = library.paths.backups / "Tavlo-damaged-2026-03-02-090503.sqlite";
    EXPECT_EQ(aside, expected);
    EXPECT_EQ(contentsOf(expected), "damaged library");
    EXPECT_EQ(contentsOf(expected.string() + "-wal"), "its log");
    EXPECT_EQ(contentsOf(expected.string() + "-shm"), "its index");
    EXPECT_FALSE(fs::exists(library.paths.database));
    EXPECT_FALSE(fs::exists(side("-wal")));
    EXPECT_EQ(contentsOf(side("-journal")), "its journal") << "a journal is neither moved nor deleted";
    // The damaged file now lies in the backups folder itself, yet the listing still counts just
    // the two made in SetUp.
    EXPECT_EQ(BackupSchedule::standard(library.paths.backups).backups().size(), 2u) << "never offered as a backup";

    // A second damaged library in the same second gets a name of its own.
    writeContents(library.paths.database, "damaged again");
    EXPECT_EQ(recovery().moveDamagedAside(aMorning), library.paths.backups / "Tavlo-damaged-2026-03-02-090503-2.sqlite");
    // The second move must not write over the first file, which may be the only copy of that
    // library.
    EXPECT_EQ(contentsOf(expected), "damaged library");

    // Nothing to move when the library is missing.
    EXPECT_EQ(recovery().moveDamagedAside(aMorning), std::nullopt);
}

TEST_F(RecoveryTest, RestoringReplacesTheDamagedLibraryAndSettlesOnce)
{
    writeContents(library.paths.database, "damaged");
    const auto model = makeModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->problem, RecoveryProblem::damaged);
    // The wait starts before any choice is made, and running the executor brings it to the point
    // where it is suspended. This covers waking a waiter; the last line of the test covers asking
    // after the outcome is settled.
    testing::Pending<RecoveryOutcome> waiting(main, model->waitForOutcome());
    main.runUntilIdle();
    EXPECT_FALSE(waiting.hasEnded());

    // The first call does its work and settles the outcome before it returns, so the two after it
    // change nothing. Had startEmpty acted, the restored file would have been moved away again.
    // The executor is run afterwards only to resume the waiter.
    model->restoreBackup();
    model->restoreBackup();
    model->startEmpty();
    main.runUntilIdle();
    ASSERT_TRUE(waiting.hasEnded());
    const RecoveryOutcome restored = RecoveryOutcome::restored(*model->backup);
    EXPECT_EQ(waiting.result(), restored);
    EXPECT_EQ(model->outcome.get(), restored);
    EXPECT_EQ(contentsOf(library.paths.database), contentsOf(newer));
    EXPECT_TRUE(fs::exists(library.paths.backups / "Tavlo-before-restore-2026-03-02-090503.sqlite"));
    EXPECT_EQ(run(model->waitForOutcome()), restored) << "a settled outcome answers at once";
}

TEST_F(RecoveryTest, AFailedRepairShowsAnIssueAndLetsTheUserChooseAgain)
{
    writeContents(library.paths.database, "damaged");
    const auto model = makeModel();
    ASSERT_NE(model, nullptr);
    // The backup disappears after the model has chosen it, so the restore fails on a file that was
    // sound when it was offered.
    fs::remove(model->backup->url);
    model->restoreBackup();
    EXPECT_EQ(model->issue.get(), (UserFacingIssue{UserFacingIssue::Code::unknown, "restoreFailed"}));
    EXPECT_EQ(model->outcome.get(), std::nullopt);
    // A failed restore leaves the old library in place and the outcome open, which is what makes a
    // second choice possible.
    EXPECT_EQ(contentsOf(library.paths.database), "damaged");
    EXPECT_EQ(log.messages().size(), 1u) << "the error itself goes to the log only";

    model->startEmpty();
    EXPECT_EQ(model->issue.get(), std::nullopt);
    EXPECT_EQ(model->outcome.get(), RecoveryOutcome::startedEmpty());
    EXPECT_FALSE(fs::exists(library.paths.database));
}

TEST_F(RecoveryTest, QuitAfterAFailedStartEmptyClearsTheIssue)
{
    writeContents(library.paths.database, "damaged");
    const auto model = makeModel();
    ASSERT_NE(model, nullptr);
    fs::remove_all(library.paths.backups);
    // A plain file at the folder's path makes the move fail for any account, whereas removed
    // permissions would not stop a test run as root.
    writeContents(library.paths.backups, "a file where the backups folder belongs");
    model->startEmpty();
    EXPECT_EQ(model->issue.get(), (UserFacingIssue{UserFacingIssue::Code::unknown, "startEmptyFailed"}));
    model->quit();
    EXPECT_EQ(model->issue.get(), std::nullopt);
    EXPECT_EQ(model->outcome.get(), RecoveryOutcome::quit());
    EXPECT_EQ(run(model->waitForOutcome()), RecoveryOutcome::quit());
}

TEST_F(RecoveryTest, WithoutABackupOrARecoveryValueOnlyQuittingActs)
{
    DatabaseRecoveryModel noBackup(RecoveryProblem::damaged, std::nullopt, recovery(), time, main);
    noBackup.restoreBackup();
    EXPECT_EQ(noBackup.outcome.get(), std::nullopt);

    // Here a backup is offered but there is no DatabaseRecovery to work with, so both file
    // operations must return without settling anything.
    DatabaseRecoveryModel noRecovery(RecoveryProblem::damaged, DatabaseRecovery::Backup{newer, aMorning}, std::nullopt, time, main);
    noRecovery.restoreBackup();
    noRecovery.startEmpty();
    EXPECT_EQ(noRecovery.outcome.get(), std::nullopt);
    noRecovery.quit();
    EXPECT_EQ(noRecovery.outcome.get(), RecoveryOutcome::quit());

    // A model dropped before a choice answers quit to whoever waits.
    auto dropped = std::make_shared<DatabaseRecoveryModel>(RecoveryProblem::missing, std::nullopt, std::nullopt, time, main);
    testing::Pending<RecoveryOutcome> waiting(main, dropped->waitForOutcome());
    main.runUntilIdle();
    // This must release the last owner: a wait that kept the model alive would never be answered.
    // The executor then has to run once more for the waiter to receive its result.
    dropped.reset();
    main.runUntilIdle();
    ASSERT_TRUE(waiting.hasEnded());
    EXPECT_EQ(waiting.result(), RecoveryOutcome::quit());
}

// The page of the library's tree overwritten in place, as a failing disk leaves it.
void overwriteFirstPageOf(const fs::path& library, const std::string& tree)
{
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    {
        // The inner block closes the statements and the connection before the file is written to
        // directly.
        const std::unique_ptr<Connection> connection = Connection::open(library, ConnectionOptions{.readOnly = true});
        Statement root = connection->query("SELECT rootpage FROM sqlite_schema WHERE name = ?", tree);
        // A failed assertion leaves only this helper. The calling test would go on with an
        // undamaged library and stop at its own check for a null model.
        ASSERT_TRUE(root.step());
        page = root.int64(0);
        Statement size = connection->query("PRAGMA page_size");
        size.step();
        pageSize = size.int64(0);
    }
    std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite counts pages from 1, so page 5 with 4096-byte pages starts at byte 16384. Opening for
    // both reading and writing keeps the existing contents, where writing alone would empty the
    // file.
    file.seekp((page - 1) * pageSize);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST_F(RecoveryTest, RepairReplacesTheDamagedLibraryKeepsItAsideAndSaysWhatCameBack)
{
    // Only one tree is hit and the file header stays whole, so the other tables can still be read
    // and a repair has something to work from.
    overwriteFirstPageOf(library.paths.database, "clip_live_count");
    const auto model = makeModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->offersRepair());
    model->repair();
    EXPECT_TRUE(model->isRepairing.get());
    // These calls come while the repair is still under way. Letting startEmpty through would move
    // the file that the repair is working on.
    model->startEmpty();
    model->quit();
    EXPECT_EQ(model->outcome.get(), std::nullopt) << "no other choice while the repair runs";
    // One run of the executor may end before the repair does, so it is run again until the flag
    // falls.
    while (model->isRepairing.get())
        main.runUntilIdle();
    ASSERT_TRUE(model->repaired.get());
    EXPECT_EQ(model->repaired.get()->method, LibraryRepair::Method::rebuilt);
    EXPECT_EQ(model->outcome.get(), std::nullopt) << "the screen says what came back before it goes on";
    model->continueAfterRepair();
    EXPECT_EQ(model->outcome.get(), RecoveryOutcome::repaired(*model->repaired.get()));

    EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database));
    const fs::path aside = library.paths.backups / "Tavlo-damaged-2026-03-02-090503.sqlite";
    // The file set aside must still fail the health check, which shows that it is the damaged
    // library and not a copy of the repaired one.
    EXPECT_FALSE(TavloDatabase::checkHealth(aside)) << "the damaged library is kept as it was";
    EXPECT_TRUE(fs::exists(aside.string() + "-shm")) << "its side files went with it";
    EXPECT_EQ(check(), std::nullopt);
}

TEST_F(RecoveryTest, ALaunchEndedBetweenTheRepairsTwoMovesFindsTheRepairedLibrary)
{
    // This is the state between the moves: no file at the library's path, and the finished repair
    // under its own name. The check completes the second move itself, so it can change files;
    // otherwise the backups present would make it answer missing.
    fs::rename(library.paths.database, DatabaseRecovery::repairedFile(library.paths));
    EXPECT_EQ(check(), std::nullopt);
    EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database));
    EXPECT_FALSE(fs::exists(DatabaseRecovery::repairedFile(library.paths)));
}

TEST_F(RecoveryTest, AnUnwritableLibraryIsNeverSetAsideAndCanOnlyBeTriedAgain)
{
    for (const auto reason : {DatabaseRecovery::Unwritable::readOnlyFileSystem, DatabaseRecovery::Unwritable::noPermission,
                              DatabaseRecovery::Unwritable::diskFull}) {
        SCOPED_TRACE(std::string(rawValue(reason)));
        // The health check is the real one and only the test for writing is replaced. The library
        // stays sound throughout, so the answer can come only from the given reason.
        const DatabaseRecovery unwritable(library.paths, &TavloDatabase::checkHealth,
                                          [reason](const TavloPaths&) { return std::optional(reason); });
        EXPECT_EQ(run(unwritable.check()), RecoveryProblem::unwritable) << "whatever the file holds";
        const auto model = run(DatabaseRecoveryModel::make(unwritable, time, main));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->unwritable, reason);
        // Two sound backups exist from SetUp, so their absence here is a decision and not a lack
        // of files.
        EXPECT_EQ(model->backup, std::nullopt) << "nothing is offered in place of an intact library";
        EXPECT_FALSE(model->offersRepair());
        model->startEmpty();
        model->restoreBackup();
        model->repair();
        EXPECT_EQ(model->outcome.get(), std::nullopt);
        EXPECT_TRUE(TavloDatabase::checkHealth(library.paths.database));
        // The replaced test still gives the same reason, so the retried outcome does not mean that
        // the library has become writable.
        model->tryAgain();
        EXPECT_EQ(model->outcome.get(), RecoveryOutcome::retried());
    }
}

} // namespace
} // namespace tavlo
