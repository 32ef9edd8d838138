/*
 * Finds out whether the library database can be used and, when it cannot, puts a usable one in its
 * place or moves the damaged one away. The check tests writability first, then completes a repair
 * that stopped halfway, and only then judges the database itself. The checks and the repair run on
 * the shared thread pool as static coroutines that own copies of the paths and tests, so they do
 * not depend on the object that started them; restoring and moving aside run on the caller's
 * thread. Each exchange of files passes through one replaceable function, which has to run the
 * move it is given before it returns.
 */
#include "TavloAppCore/DatabaseRecovery.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/LibraryFiles.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/TavloDatabase.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace tavlo {

namespace {

// SQLite finds its write-ahead log and shared-memory file by the database's name. They must leave
// together with it, or they would lie beside the next database of that name.
constexpr std::array<std::string_view, 2> movedSideFiles{"-wal", "-shm"};

// Does not follow links, so a dangling symbolic link counts as existing. A path that cannot be
// examined counts as absent instead of throwing.
bool fileExists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

} // namespace

DatabaseRecovery::DatabaseRecovery(TavloPaths paths) : DatabaseRecovery(std::move(paths), &TavloDatabase::checkHealth)
{
}

DatabaseRecovery::DatabaseRecovery(TavloPaths paths, HealthTest isIntact, WritabilityTest writability)
    : paths_(std::move(paths)), isIntact_(std::move(isIntact)), writability_(std::move(writability)),
      replacement_([](const std::function<void()>& move) { move(); })
{
}

// Returns a changed copy; this object keeps its own replacement.
DatabaseRecovery DatabaseRecovery::replacingFilesWith(FileReplacement replacement) const
{
    DatabaseRecovery recovery = *this;
    recovery.replacement_ = std::move(replacement);
    return recovery;
}

std::optional<DatabaseRecovery::Unwritable> DatabaseRecovery::writabilityOf(const TavloPaths& paths)
{
    // The support folder is made by the first launch: until then its nearest existing parent
    // is what must take it.
    std::filesystem::path folder = paths.applicationSupport;
    // If both `share/Tavlo` and `share` are missing, the folder above `share` is tested. The last
    // condition ends the walk at the root, which is its own parent.
    while (!fileExists(folder) && folder.has_parent_path() && folder.parent_path() != folder)
        folder = folder.parent_path();
    const auto refusal = [](int error) { return error == EROFS ? Unwritable::readOnlyFileSystem : Unwritable::noPermission; };
    struct statvfs volume { };
    // If the volume cannot be measured, the read-only and free-space tests are skipped and only
    // the permission tests decide.
    const bool measured = ::statvfs(folder.c_str(), &volume) == 0;
    if (measured && (volume.f_flag & ST_RDONLY))
        return Unwritable::readOnlyFileSystem;
    // Creating or renaming a file needs both write and search permission on its folder. `errno`
    // must be read before any other call can change it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return refusal(errno);
    if (fileExists(paths.database) && ::access(paths.database.c_str(), W_OK) != 0)
        return refusal(errno);
    // `f_bavail` counts the blocks open to ordinary users in units of `f_frsize`: 1000 blocks of
    // 4096 bytes are 4,096,000 bytes. The cast makes the multiplication use the widest unsigned
    // type.
    if (measured && static_cast<std::uintmax_t>(volume.f_bavail) * volume.f_frsize < leastFreeBytes)
        return Unwritable::diskFull;
    return std::nullopt;
}

std::filesystem::path DatabaseRecovery::repairedFile(const TavloPaths& paths)
{
    // `concat` adds the suffix without a separator, so the file stays in the database's folder and
    // can be renamed into place.
    return std::filesystem::path(paths.database).concat(".repaired");
}

Task<std::optional<DatabaseRecovery::Problem>> DatabaseRecovery::check() const
{
    const bool hasBackups = !BackupSchedule::standard(paths_.backups).backups().empty();
    return checkFiles(paths_, hasBackups, isIntact_, writability_);
}

Task<std::optional<DatabaseRecovery::Problem>> DatabaseRecovery::checkFiles(TavloPaths paths, bool hasBackups, HealthTest isIntact,
                                                                            WritabilityTest writability)
{
    co_await ThreadPool::shared().schedule();
    // Comes first because the step below may rename a file. Only the fact is reported here;
    // `writabilityOf` tells the reason.
    if (writability(paths))
        co_return Problem::unwritable;
    const std::filesystem::path repaired = repairedFile(paths);
    // A repair interrupted between setting the old database aside and moving the new one in leaves
    // just the repaired file. It is adopted only if intact, as it may also be half written.
    if (!fileExists(paths.database) && fileExists(repaired) && isIntact(repaired))
        renameWithoutReplacing(repaired, paths.database);
    if (fileExists(paths.database))
        co_return isIntact(paths.database) ? std::nullopt : std::optional(Problem::damaged);
    // With no database, existing backups show that there was a library; without them it is treated
    // as a first launch and no problem is reported.
    co_return hasBackups ? std::optional(Problem::missing) : std::nullopt;
}

Task<LibraryRepair::Result> DatabaseRecovery::repair(Timestamp now) const
{
    return repairFiles(paths_, now, replacement_);
}

Task<LibraryRepair::Result> DatabaseRecovery::repairFiles(TavloPaths paths, Timestamp now, FileReplacement replacement)
{
    co_await ThreadPool::shared().schedule();
    const std::filesystem::path repaired = repairedFile(paths);
    std::error_code ignored;
    // Remains of an earlier attempt must go, side files included, so that the repair starts with
    // an empty place.
    std::filesystem::remove(repaired, ignored);
    LibraryFiles::removeSideFiles(repaired);
    // Writes to the separate file before anything is moved; if it throws, the damaged database is
    // still where it was.
    LibraryRepair::Result result = LibraryRepair::repair(paths.database, repaired, BlobStore(paths.blobs), now);
    createPrivateFolder(paths.backups);
    replacement([&] {
        // The old database has to leave first, because the rename below refuses to replace an
        // existing file.
        LibraryFiles::setAside(paths.database, paths.backups, "Tavlo-damaged-", now, movedSideFiles);
        if (!renameWithoutReplacing(repaired, paths.database))
            throw std::filesystem::filesystem_error("Could not move the repaired library into place", repaired, paths.database,
                                                    std::error_code(errno, std::generic_category()));
        // Flushing the folder makes the renames themselves survive a power failure.
        flushFolder(paths.database.parent_path());
        // Built from the damaged library's index; the next catch-up builds it from the new one.
        std::error_code kept;
        // The overload with an error code does not report a failed removal by throwing, since the
        // repaired library is already in place.
        std::filesystem::remove_all(RelevanceIndex::folderFor(paths.database), kept);
    });
    co_return result;
}

Task<std::optional<DatabaseRecovery::Backup>> DatabaseRecovery::newestIntactBackup() const
{
    return firstIntact(BackupSchedule::standard(paths_.backups).backups(), isIntact_);
}

// Tests in the order of the list and stops at the first success: if the first backup is damaged
// and the second intact, the third is not opened.
Task<std::optional<DatabaseRecovery::Backup>> DatabaseRecovery::firstIntact(std::vector<Backup> backups, HealthTest isIntact)
{
    co_await ThreadPool::shared().schedule();
    for (const Backup& backup : backups) {
        if (isIntact(backup.url))
            co_return backup;
    }
    co_return std::nullopt;
}

void DatabaseRecovery::restore(const std::filesystem::path& backup, Timestamp now) const
{
    const BackupRestore restore(paths_, isIntact_, &replaceFileWithCopy);
    restore.stage(backup);
    // The flag carries the outcome out of the callback, which captures it by reference. It also
    // stays false if the replacement never runs the move.
    bool restored = false;
    replacement_([&] { restored = restore.applyPending(now).has_value(); });
    if (!restored)
        throw std::filesystem::filesystem_error("The backup to restore is gone", backup,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
}

// Returns where the damaged file went, or none when there is no database to move. Nothing is put
// in its place.
std::optional<std::filesystem::path> DatabaseRecovery::moveDamagedAside(Timestamp now) const
{
    if (!fileExists(paths_.database))
        return std::nullopt;
    createPrivateFolder(paths_.backups);
    std::optional<std::filesystem::path> aside;
    replacement_([&] { aside = LibraryFiles::setAside(paths_.database, paths_.backups, "Tavlo-damaged-", now, movedSideFiles); });
    return aside;
}

std::string_view rawValue(DatabaseRecovery::Problem problem)
{
    switch (problem) {
    case DatabaseRecovery::Problem::damaged:
        return "damaged";
    case DatabaseRecovery::Problem::missing:
        return "missing";
    case DatabaseRecovery::Problem::unwritable:
        return "unwritable";
    }
    // Only a value outside the enumeration gets here.
    return "damaged";
}

std::string_view rawValue(DatabaseRecovery::Unwritable reason)
{
    switch (reason) {
    case DatabaseRecovery::Unwritable::readOnlyFileSystem:
        return "readOnlyFileSystem";
    case DatabaseRecovery::Unwritable::noPermission:
        return "noPermission";
    case DatabaseRecovery::Unwritable::diskFull:
        return "diskFull";
    }
    return "noPermission";
}

} // namespace tavlo
