// The library's check at the start of every launch, and the three ways on that the recovery screen
// offers: repairing the damaged library, restoring the newest sound backup, or setting the damaged
// library aside to start empty.
//
// The library may be opened when its folder can be written and its database file passes the
// health test, or when there is no file and never was a backup (a first launch). A folder that
// cannot be written is `unwritable`, whatever its files hold: a read-only file system, no
// permission, or a disk too full to open the library; nothing is offered that would set an intact
// library aside. A file that fails the health test is `damaged`; no file while dated backups exist
// is `missing`. Health tests read whole files and run on the thread pool; the caller awaits them
// on the main executor. A damaged library set aside keeps its "-wal" and "-shm" beside it under
// the new name, so nothing it held is lost.
//
// Repair builds the repaired library beside the damaged one ("Tavlo.sqlite.repaired"), then sets
// the damaged files aside and moves the repaired one into place; the relevance sidecar is dropped,
// to be built again. A launch that finds the repaired file without a library, because the process
// ended between those two moves, moves it into place.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloStorage/LibraryRepair.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tavlo {

class DatabaseRecovery {
public:
    enum class Problem {
        damaged,
        missing,
        unwritable,
    };
    // Why the library's folder cannot be written.
    enum class Unwritable {
        readOnlyFileSystem,
        noPermission,
        diskFull,
    };
    // Less free space than this, and the library cannot be opened for writing.
    static constexpr std::uintmax_t leastFreeBytes = 4 * 1024 * 1024;
    using Backup = BackupSchedule::Backup;
    using HealthTest = std::function<bool(const std::filesystem::path&)>;
    using WritabilityTest = std::function<std::optional<Unwritable>(const TavloPaths&)>;
    // Runs the work that moves the library's files: at launch, as it is; in the running
    // application, while the library's connections are closed (TavloDatabase::replaceFile).
    using FileReplacement = std::function<void(const std::function<void()>&)>;

    // With the library's own read-only health check and the file system's answer on writing.
    explicit DatabaseRecovery(TavloPaths paths);
    DatabaseRecovery(TavloPaths paths, HealthTest isIntact, WritabilityTest writability = &writabilityOf);

    const TavloPaths& paths() const { return paths_; }
    // The same recovery, moving the files through `replacement`.
    DatabaseRecovery replacingFilesWith(FileReplacement replacement) const;

    // None when the library may be opened. Never fails: an error in the test counts as damage.
    Task<std::optional<Problem>> check() const;
    // Why the library's folder cannot be written now; none when it can.
    std::optional<Unwritable> writability() const { return writability_(paths_); }
    // Builds the repaired library, sets the damaged one aside and puts the repaired one in its
    // place, on the thread pool. Throws the repair's error, or a file error; the damaged library
    // then stays where it was.
    Task<LibraryRepair::Result> repair(Timestamp now) const;
    // The newest dated backup that passes the health test; older ones are not tested once one has.
    Task<std::optional<Backup>> newestIntactBackup() const;
    // Stages the backup and applies it at once. Throws the restore's error, or a file error (no
    // such file) when nothing was restored.
    void restore(const std::filesystem::path& backup, Timestamp now) const;
    // Moves the database file and its "-wal" and "-shm" to "Tavlo-damaged-" + stamp + ".sqlite" in
    // the backups folder; none when there is no file. Throws when the database cannot be moved.
    std::optional<std::filesystem::path> moveDamagedAside(Timestamp now) const;

    // The file system's answer for the paths: the nearest existing folder of the library, its
    // file, and the free space there.
    static std::optional<Unwritable> writabilityOf(const TavloPaths& paths);
    // Where a repair builds the repaired library.
    static std::filesystem::path repairedFile(const TavloPaths& paths);

private:
    static Task<std::optional<Problem>> checkFiles(TavloPaths paths, bool hasBackups, HealthTest isIntact, WritabilityTest writability);
    static Task<LibraryRepair::Result> repairFiles(TavloPaths paths, Timestamp now, FileReplacement replacement);
    static Task<std::optional<Backup>> firstIntact(std::vector<Backup> backups, HealthTest isIntact);

    TavloPaths paths_;
    HealthTest isIntact_;
    WritabilityTest writability_;
    FileReplacement replacement_;
};

std::string_view rawValue(DatabaseRecovery::Problem problem);
std::string_view rawValue(DatabaseRecovery::Unwritable reason);

} // namespace tavlo
