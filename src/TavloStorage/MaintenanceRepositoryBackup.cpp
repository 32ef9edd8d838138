// Online backup of the library into one self-contained file.
//
// The copy is written to a hidden sibling of the destination and renamed over it in one step, so
// the destination holds either the previous backup or a complete new one, never a partial copy.
#include "TavloStorage/MaintenanceRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloStorage/BackupScrubber.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/UUID.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace tavlo {

namespace {

namespace fs = std::filesystem;

// The temporary file a backup is written to: "." + the destination's name + "." + a random UUID +
// ".partial", beside the destination. Created here (private, never through a link) so that the
// database engine only ever opens a file of our making; it and the engine's companion files are
// removed when the object goes, which after a successful rename leaves nothing behind either.
class PartialBackupFile {
public:
    explicit PartialBackupFile(const fs::path& destination) : path_(destination.parent_path() / partialName(destination))
    {
        if (!createExclusiveFile(path_).isOpen()) {
            throw fs::filesystem_error("Could not create the backup's temporary file", path_,
                                       std::error_code(errno, std::generic_category()));
        }
    }
    PartialBackupFile(const PartialBackupFile&) = delete;
    PartialBackupFile& operator=(const PartialBackupFile&) = delete;

    ~PartialBackupFile()
    {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            fs::remove(path_.string() + suffix, ignored);
        }
    }

    const fs::path& path() const { return path_; }

private:
    static std::string partialName(const fs::path& destination)
    {
        std::string name = ".";
        name += destination.filename().string();
        name += '.';
        name += UUID::random().uuidString();
        name += ".partial";
        return name;
    }

    fs::path path_;
};

} // namespace

namespace {

// Marks a backup as being written for as long as it lives, so deletions listed for the backups
// meanwhile wait for it to land.
class BackupInProgress {
public:
    explicit BackupInProgress(BackupScrubber* scrubber) : scrubber_(scrubber)
    {
        if (scrubber_)
            scrubber_->backupStarted();
    }
    BackupInProgress(const BackupInProgress&) = delete;
    BackupInProgress& operator=(const BackupInProgress&) = delete;
    ~BackupInProgress()
    {
        if (scrubber_)
            scrubber_->backupEnded();
    }

private:
    BackupScrubber* scrubber_;
};

} // namespace

Task<void> MaintenanceRepository::backup(std::filesystem::path destination)
{
    // One read: the copy is the snapshot committed when it began, and writers go on meanwhile.
    // The file work runs on the reader's thread too, away from the caller's executor.
    const BackupInProgress inProgress(db_->backupScrubber());
    co_await db_->writer().readWithoutMap([&destination](Connection& source) {
        const fs::path folder = destination.parent_path();
        if (!folder.empty())
            fs::create_directories(folder);
        const PartialBackupFile partial(destination);
        {
            const std::unique_ptr<Connection> copy = Connection::open(partial.path(), ConnectionOptions{});
            source.backup(*copy);
            // The copied header says write-ahead log, like the library's; a backup is one file.
            copy->execute("PRAGMA journal_mode = DELETE");
        }
        fs::rename(partial.path(), destination);
        // The backup is complete in place whether or not the rename reaches the device now, so a
        // failing flush is not reported.
        flushFolder(folder);
    });
}

} // namespace tavlo
