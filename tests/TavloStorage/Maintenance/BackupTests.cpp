// Backups: one complete file in rollback-journal mode that the sqlite3 tool opens, written through
// a hidden temporary sibling that never outlives the call.
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

#include "Platform/Database/DatabaseError.h"
#include "TestSupport/RunProcess.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// While it lives, no file of this process may grow beyond the size: writes past it fail as on
// a full volume (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, previous_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class BackupTest : public MaintenanceTest {
protected:
    // The backup as the sqlite3 tool reads it: journal mode, quick check and number of clips.
    static std::string inspected(const fs::path& backup)
    {
        return standardOutputOf(
            {"sqlite3", "-readonly", backup.string(), "PRAGMA journal_mode; PRAGMA quick_check; SELECT count(*) FROM clip;"});
    }
};

TEST_F(BackupTest, WritesOneCompleteFileThatReplacesTheLastBackup)
{
    ingest(textCopy("first"));
    ingest(textCopy("second"));
    const fs::path destination = library.folder.path() / "Elsewhere" / "Backups" / "Tavlo-2024-01-02-030405.sqlite";

    syncWait(maintenance.backup(destination));

    EXPECT_EQ(inspected(destination), "delete\nok\n2\n");
    EXPECT_EQ(namesIn(destination.parent_path()), std::set<std::string>{destination.filename().string()});
    struct stat status { };
    ASSERT_EQ(::stat(destination.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ingest(textCopy("third"));
    syncWait(maintenance.backup(destination));

    EXPECT_EQ(inspected(destination), "delete\nok\n3\n");
    EXPECT_EQ(namesIn(destination.parent_path()), std::set<std::string>{destination.filename().string()});
}

// A copy that fails on a full volume, and a replacement that cannot happen, both leave the
// destination as it was and nothing else behind.
TEST_F(BackupTest, FailedBackupLeavesTheDestinationAndNoTemporaryFiles)
{
    ingest(textCopy(std::string(30'000, 'c')));
    const fs::path folder = library.folder.path() / "Backups";
    fs::create_directories(folder);

    const fs::path previous = folder / "Tavlo-previous.sqlite";
    writeFileBytes(previous, "the previous backup");
    {
        const FileSizeLimit volumeFull(16 * 1024);
        EXPECT_THROW(syncWait(maintenance.backup(previous)), DatabaseError);
    }
    EXPECT_EQ(fileBytes(previous), "the previous backup");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Tavlo-previous.sqlite"});

    const fs::path occupied = folder / "Tavlo-occupied.sqlite";
    fs::create_directories(occupied / "something");
    EXPECT_THROW(syncWait(maintenance.backup(occupied)), fs::filesystem_error);
    EXPECT_EQ(namesIn(occupied), std::set<std::string>{"something"});
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Tavlo-occupied.sqlite", "Tavlo-previous.sqlite"}));
}

} // namespace
} // namespace tavlo::testing
