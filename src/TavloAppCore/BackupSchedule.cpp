/*
 * Keeps the backup history in the file names alone: a backup's date is read from its name, not
 * from the file system. The list is sorted newest first, and both the due check and the deletion
 * rely on that order. Making a backup creates the folder, waits for the store's copy and prunes
 * only once that has succeeded.
 */
#include "TavloAppCore/BackupSchedule.h"

#include "Platform/Files/PrivateFolder.h"
#include "TavloAppCore/BackupStamp.h"

#include <algorithm>
#include <system_error>

namespace tavlo {

namespace {

constexpr std::string_view prefix = "Tavlo-";
constexpr std::string_view suffix = ".sqlite";

} // namespace

std::string BackupSchedule::fileName(Timestamp time)
{
    return std::string(prefix) + BackupStamp::text(time) + std::string(suffix);
}

std::optional<Timestamp> BackupSchedule::backupDate(std::string_view fileName)
{
    // A name that passes has at least 13 characters, so the stamp length computed below cannot
    // drop under zero. "Tavlo-.sqlite" passes with an empty stamp, which BackupStamp::time then
    // turns down by its length.
    if (fileName.size() < prefix.size() + suffix.size() || !fileName.starts_with(prefix) || !fileName.ends_with(suffix))
        return std::nullopt;
    return BackupStamp::time(fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size()));
}

std::vector<BackupSchedule::Backup> BackupSchedule::backups() const
{
    std::vector<Backup> found;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    // Errors go into `error` instead of being thrown; a failure midway ends the loop and keeps the
    // entries found so far.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& file = entries->path();
        if (const auto date = backupDate(file.filename().native()))
            found.push_back(Backup{file, *date});
    }
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.date > b.date; });
    return found;
}

bool BackupSchedule::isDue(Timestamp now) const
{
    const std::vector<Backup> listed = backups();
    if (listed.empty())
        return true;
    const Timestamp newest = listed.front().date;
    const std::int64_t ageMilliseconds = now.milliseconds - newest.milliseconds;
    const std::int64_t intervalMilliseconds = interval.wholeSeconds() * 1000;
    // Names carry whole seconds, so a backup made at 09:05:03.700 counts from 09:05:03.000. A
    // newest date ahead of `now` gives a negative age, which alone would hold off backups until
    // the clock caught up.
    return ageMilliseconds >= intervalMilliseconds || newest > now;
}

Task<std::filesystem::path> BackupSchedule::makeBackup(std::shared_ptr<StoreMaintenance> store, Timestamp now) const
{
    return writeBackup(*this, std::move(store), now);
}

Task<std::filesystem::path> BackupSchedule::writeBackup(BackupSchedule schedule, std::shared_ptr<StoreMaintenance> store, Timestamp now)
{
    createPrivateFolder(schedule.directory);
    const std::filesystem::path target = schedule.directory / fileName(now);
    co_await store->backup(target);
    schedule.prune();
    co_return target;
}

void BackupSchedule::prune() const
{
    // Without the lower bound a keep of 0 would delete the backup just written, and a negative one
    // would turn into a huge unsigned count that deletes nothing.
    removeAllBut(static_cast<std::size_t>(std::max<std::int64_t>(keep, 1)));
}

void BackupSchedule::removeAll() const
{
    removeAllBut(0);
}

void BackupSchedule::removeAllBut(std::size_t newest) const
{
    const std::vector<Backup> listed = backups();
    // With 9 backups listed and 7 to keep, indexes 7 and 8 go, the two oldest; with 7 or fewer the
    // loop does not run.
    for (std::size_t index = newest; index < listed.size(); ++index) {
        std::error_code error;
        std::filesystem::remove(listed[index].url, error);
    }
}

} // namespace tavlo
