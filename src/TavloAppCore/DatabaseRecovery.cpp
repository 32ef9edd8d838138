#include "TavloAppCore/DatabaseRecovery.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/LibraryFiles.h"
#include "TavloStorage/TavloDatabase.h"

#include <array>
#include <system_error>

namespace tavlo {

namespace {

constexpr std::array<std::string_view, 2> movedSideFiles{"-wal", "-shm"};

bool fileExists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

} // namespace

DatabaseRecovery::DatabaseRecovery(TavloPaths paths) : DatabaseRecovery(std::move(paths), &TavloDatabase::checkHealth) {}

DatabaseRecovery::DatabaseRecovery(TavloPaths paths, HealthTest isIntact)
    : paths_(std::move(paths)), isIntact_(std::move(isIntact))
{
}

Task<std::optional<DatabaseRecovery::Problem>> DatabaseRecovery::check() const
{
    const bool hasBackups = !BackupSchedule::standard(paths_.backups).backups().empty();
    return checkFiles(paths_.database, hasBackups, isIntact_);
}

Task<std::optional<DatabaseRecovery::Problem>> DatabaseRecovery::checkFiles(std::filesystem::path database,
                                                                            bool hasBackups, HealthTest isIntact)
{
    co_await ThreadPool::shared().schedule();
    if (fileExists(database))
        co_return isIntact(database) ? std::nullopt : std::optional(Problem::damaged);
    co_return hasBackups ? std::optional(Problem::missing) : std::nullopt;
}

Task<std::optional<DatabaseRecovery::Backup>> DatabaseRecovery::newestIntactBackup() const
{
    return firstIntact(BackupSchedule::standard(paths_.backups).backups(), isIntact_);
}

Task<std::optional<DatabaseRecovery::Backup>> DatabaseRecovery::firstIntact(std::vector<Backup> backups,
                                                                           HealthTest isIntact)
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
    if (!restore.applyPending(now))
        throw std::filesystem::filesystem_error("The backup to restore is gone", backup,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
}

std::optional<std::filesystem::path> DatabaseRecovery::moveDamagedAside(Timestamp now) const
{
    if (!fileExists(paths_.database))
        return std::nullopt;
    createPrivateFolder(paths_.backups);
    return LibraryFiles::setAside(paths_.database, paths_.backups, "Tavlo-damaged-", now, movedSideFiles);
}

std::string_view rawValue(DatabaseRecovery::Problem problem)
{
    return problem == DatabaseRecovery::Problem::damaged ? "damaged" : "missing";
}

} // namespace tavlo
