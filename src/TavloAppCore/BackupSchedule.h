// The dated backups of the library database: naming, listing, making and pruning them, and
// saying when the next one is due.
//
// A backup is "Tavlo-" + a stamp (BackupStamp) + ".sqlite" in the backups folder: a consistent
// copy of the database file that the store writes through a temporary file. Only names of exactly
// that form are listed or pruned, so the copies a restore replaced ("Tavlo-before-restore-…"), the
// damaged libraries set aside ("Tavlo-damaged-…"), temporary files and anything else are never
// offered and never deleted. Blob files are not backed up. Runs on the main executor; only the
// store's copy runs elsewhere.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct BackupSchedule {
    // One dated backup: the file and the time in its name.
    struct Backup {
        std::filesystem::path url;
        Timestamp date;
        bool operator==(const Backup&) const = default;
    };

    static constexpr std::int64_t standardKeep = 7;
    static constexpr Duration standardInterval = Duration::hours(24);

    std::filesystem::path directory;
    // How many backups pruning keeps; below 1 counts as 1.
    std::int64_t keep = standardKeep;
    // The age the newest backup must reach before another is due.
    Duration interval = standardInterval;

    // The schedule every caller uses: the backups folder, 7 kept, one a day.
    static BackupSchedule standard(const std::filesystem::path& backupsFolder)
    {
        return BackupSchedule{backupsFolder, standardKeep, standardInterval};
    }

    static std::string fileName(Timestamp time);
    // The time in a dated backup's name; none for any other name.
    static std::optional<Timestamp> backupDate(std::string_view fileName);

    // Newest first; an unreadable folder gives none.
    std::vector<Backup> backups() const;
    // With no backup, or when the newest is at least `interval` old (whole seconds) or dated after
    // `now` (the clock was set back).
    bool isDue(Timestamp now) const;
    // Works on a copy of the schedule, so the task may outlive this value.
    // Writes a backup named for `now` (replacing one made in the same second), then prunes; its
    // path. Throws the error of making the folder or of the store's copy; then nothing is pruned.
    Task<std::filesystem::path> makeBackup(std::shared_ptr<StoreMaintenance> store, Timestamp now) const;
    // Deletes every dated backup after the newest `keep`; a file that cannot go is left.
    void prune() const;
    // Deletes every dated backup, as pruning does.
    void removeAll() const;

private:
    void removeAllBut(std::size_t newest) const;
    static Task<std::filesystem::path> writeBackup(BackupSchedule schedule, std::shared_ptr<StoreMaintenance> store, Timestamp now);
};

} // namespace tavlo
