// Deletions reaching the kept backups: what the user deletes leaves no byte of its text in any
// kept copy once the background run is over, also when a backup was being written meanwhile or
// the process ended first; retention and the copies set aside as damaged are left alone.
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

#include "TavloStorage/BackupScrubber.h"
#include "TestSupport/RunProcess.h"

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

class BackupDeletionTest : public MaintenanceTest {
protected:
    fs::path backups() const { return library.paths.backups; }
    BackupScrubber& scrubber() const { return *library.database->backupScrubber(); }

    fs::path backUp(const std::string& name)
    {
        const fs::path copy = backups() / name;
        syncWait(maintenance.backup(copy));
        return copy;
    }
    void deleteClip(const ClipID& clip) { syncWait(repository->delete_({clip})); }
    // Lets the run that a deletion or a landed backup asked for happen.
    void runInBackground() { library.advance(BackupScrubber::defaultDelay); }

    static bool holds(const fs::path& file, const std::string& text) { return fileBytes(file).find(text) != std::string::npos; }
    static std::string liveClipsIn(const fs::path& copy)
    {
        return standardOutputOf({"sqlite3", "-readonly", copy.string(),
                                 "SELECT group_concat(preview_text, '|') FROM (SELECT preview_text FROM clip"
                                 " WHERE deleted_at IS NULL ORDER BY recency_seq);"});
    }
};

TEST_F(BackupDeletionTest, AUserDeletionLeavesNoTraceInAnyKeptCopyButTheDamagedOnes)
{
    ingest(textCopy("kept grocery list"));
    const ClipID secret = ingest(textCopy("quartzmoth password 9918 for the vault")).summary.id;
    const ClipID aging = ingest(textCopy("old oyster note")).summary.id;
    const fs::path dated = backUp("Tavlo-2026-01-02-030405.sqlite");
    const fs::path replaced = backUp("Tavlo-before-restore-2026-01-01-000000.sqlite");
    const fs::path damaged = backups() / "Tavlo-damaged-2026-01-01-000000.sqlite";
    fs::copy_file(dated, damaged);
    ASSERT_TRUE(holds(dated, "quartzmoth"));

    deleteClip(secret);
    EXPECT_TRUE(scrubber().isPending()) << "listed before the deletion returned";
    runInBackground();

    EXPECT_FALSE(scrubber().isPending());
    for (const fs::path& copy : {dated, replaced}) {
        SCOPED_TRACE(copy.filename().string());
        EXPECT_EQ(liveClipsIn(copy), "kept grocery list|old oyster note\n");
        EXPECT_FALSE(holds(copy, "quartzmoth")) << "free pages and index segments included";
        EXPECT_FALSE(fs::exists(copy.string() + "-journal"));
        EXPECT_EQ(standardOutputOf({"sqlite3", "-readonly", copy.string(), "PRAGMA quick_check;"}), "ok\n");
    }
    EXPECT_TRUE(holds(damaged, "quartzmoth")) << "a damaged copy is never written to";

    // Retention is not the user's deletion: a copy may still bring back what a short history dropped.
    library.write([&](Connection& connection) {
        connection.execute("UPDATE clip SET last_used_at = 0, created_at = 0 WHERE uuid = ?", aging.uuid().bytes());
    });
    RetentionPolicy policy;
    policy.maxAge = Duration::hours(24);
    EXPECT_EQ(syncWait(maintenance.expire(now, policy)).size(), 1u);
    runInBackground();
    EXPECT_FALSE(scrubber().isPending());
    EXPECT_EQ(liveClipsIn(dated), "kept grocery list|old oyster note\n");
}

TEST_F(BackupDeletionTest, ACopyOfAnOlderSnapshotThatLandsAfterTheRunIsScrubbedToo)
{
    const ClipID secret = ingest(textCopy("ferretwing recovery phrase")).summary.id;
    // Stands for a backup whose snapshot was read before the deletion and whose file lands after
    // the run: it is written elsewhere and moved in once the run is over.
    const fs::path early = library.folder.path() / "early.sqlite";
    syncWait(maintenance.backup(early));
    backUp("Tavlo-2026-01-01-000000.sqlite");

    scrubber().backupStarted();
    deleteClip(secret);
    runInBackground();
    EXPECT_TRUE(scrubber().isPending()) << "kept while a backup is being written";
    const fs::path landed = backups() / "Tavlo-2026-01-02-000000.sqlite";
    fs::rename(early, landed);
    scrubber().backupEnded();
    runInBackground();

    EXPECT_FALSE(scrubber().isPending());
    for (const fs::path& copy : {landed, backups() / "Tavlo-2026-01-01-000000.sqlite"})
        EXPECT_FALSE(holds(copy, "ferretwing")) << copy.filename();
}

TEST_F(BackupDeletionTest, ListedDeletionsReachTheCopiesAfterTheNextOpeningAndOutlastAnUnreadableCopy)
{
    const ClipID secret = ingest(textCopy("lanternfish pin 4471")).summary.id;
    const fs::path copy = backUp("Tavlo-2026-01-02-030405.sqlite");
    // The deletion's run never came: the process was killed right after the deletion's write.
    BackupScrubber::make(backups(), library.clock, library.executor)->recordDeletion({secret}, now);
    repository.reset();
    library.close();
    library.database = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});

    // A copy that does not open as a library keeps the deletion listed; the others get it.
    const fs::path broken = backups() / "Tavlo-2026-01-01-000000.sqlite";
    writeFileBytes(broken, "no database here");
    CapturedLog log;
    runInBackground();
    EXPECT_FALSE(holds(copy, "lanternfish"));
    EXPECT_TRUE(scrubber().isPending());
    const std::vector<std::string> messages = log.messages("storage");
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.starts_with("Deleted clips could not reach the backup Tavlo-2026-01-01-000000.sqlite: ");
    })) << ::testing::PrintToString(messages);

    fs::remove(broken);
    scrubber().schedule();
    runInBackground();
    EXPECT_FALSE(scrubber().isPending());
}

} // namespace
} // namespace tavlo::testing
