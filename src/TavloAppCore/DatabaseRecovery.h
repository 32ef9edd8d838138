// The library's check at the start of every launch, and the two repairs the recovery screen
// offers: restoring the newest sound backup, or setting the damaged library aside to start empty.
//
// The library may be opened when its database file passes the health test, or when there is no
// file and never was a backup (a first launch). A file that fails is `damaged`; no file while
// dated backups exist is `missing`. Health tests read whole files and run on the thread pool; the
// caller awaits them on the main executor. A damaged library set aside keeps its "-wal" and
// "-shm" beside it under the new name, so nothing it held is lost.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/Timestamp.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace tavlo {

class DatabaseRecovery {
public:
    enum class Problem {
        damaged,
        missing,
    };
    using Backup = BackupSchedule::Backup;
    using HealthTest = std::function<bool(const std::filesystem::path&)>;

    // With the library's own read-only health check.
    explicit DatabaseRecovery(TavloPaths paths);
    DatabaseRecovery(TavloPaths paths, HealthTest isIntact);

    const TavloPaths& paths() const { return paths_; }

    // None when the library may be opened. Never fails: an error in the test counts as damage.
    Task<std::optional<Problem>> check() const;
    // The newest dated backup that passes the health test; older ones are not tested once one has.
    Task<std::optional<Backup>> newestIntactBackup() const;
    // Stages the backup and applies it at once. Throws the restore's error, or a file error (no
    // such file) when nothing was restored.
    void restore(const std::filesystem::path& backup, Timestamp now) const;
    // Moves the database file and its "-wal" and "-shm" to "Tavlo-damaged-" + stamp + ".sqlite" in
    // the backups folder; none when there is no file. Throws when the database cannot be moved.
    std::optional<std::filesystem::path> moveDamagedAside(Timestamp now) const;

private:
    static Task<std::optional<Problem>> checkFiles(std::filesystem::path database, bool hasBackups, HealthTest isIntact);
    static Task<std::optional<Backup>> firstIntact(std::vector<Backup> backups, HealthTest isIntact);

    TavloPaths paths_;
    HealthTest isIntact_;
};

std::string_view rawValue(DatabaseRecovery::Problem problem);

} // namespace tavlo
