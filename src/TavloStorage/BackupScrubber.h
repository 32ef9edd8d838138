// Deletions that reach the backups: a clip the user deletes from the library is deleted, and its
// traces scrubbed, in every kept copy of the library in the backups folder too, in the background.
//
// Not for retention: clips that age out of the library stay in the backups until those age out
// in turn, so a backup still brings back what a too short history setting dropped.
//
// The deletion's write records the clips (recordDeletion) in a list beside the backups,
// ".deletions-pending", flushed to the disk before that write commits, so a deletion reaches the
// backups even when the process is killed right after it: a library opened with entries in the
// list schedules the job (TavloDatabase). The job opens each kept copy (every "Tavlo-…​.sqlite" in
// the folder but the damaged ones set aside), brings it to the library's schema as a restore
// would, deletes the listed clips as the library deleted them (their blobs are the library's and
// stay) and merges its full-text index, so that no entry of them is left; the copy's rollback
// journal is removed at commit and its freed pages are overwritten (secure delete). Entries leave
// the list once every copy has had them, but not while a backup is being written: a copy of a
// snapshot older than a deletion lands later, and the job runs again once it has landed.
//
// Any number of requests within the delay lead to one run; a request during a run asks for
// another. A copy that cannot be opened or changed is logged and skipped, and its entries stay
// listed for the next run. Runs on the given executor; never on the caller's thread.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloSupport/Timestamp.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace tavlo {

class BackupScrubber : public std::enable_shared_from_this<BackupScrubber> {
public:
    static constexpr Duration defaultDelay = Duration::seconds(1);
    static constexpr const char* pendingListName = ".deletions-pending";

    static std::shared_ptr<BackupScrubber> make(std::filesystem::path backupsFolder, ContinuousClock& clock, Executor& executor,
                                                Duration delay = defaultDelay);
    BackupScrubber(const BackupScrubber&) = delete;
    BackupScrubber& operator=(const BackupScrubber&) = delete;

    // Inside the write that deletes the clips at `at`: lists them, durably, when a kept copy or one
    // being written may hold them. A list that cannot be written is logged; never throws.
    void recordDeletion(const std::vector<ClipID>& clips, Timestamp at);
    // Asks for a run after the delay; returns at once.
    void schedule();
    // Whether clips are listed that not every copy has had.
    bool isPending() const;

    // Around the writing of a backup, from before its snapshot is read until its file has landed
    // (or the attempt failed): listed clips stay listed meanwhile, and a run follows the landing.
    void backupStarted();
    void backupEnded();

    // One run now: every listed clip deleted from every kept copy. Blocking; on the caller's thread.
    void scrubBackups();

    const std::filesystem::path& folder() const { return folder_; }

private:
    BackupScrubber(std::filesystem::path backupsFolder, ContinuousClock& clock, Executor& executor, Duration delay);

    static Task<void> runRequested(std::shared_ptr<BackupScrubber> self);
    // One listed clip: its identifier and the time the library deleted it.
    struct Entry {
        ClipID clip;
        Timestamp deletedAt;
    };

    std::vector<std::filesystem::path> keptCopies() const;
    // Deletes the clips from the copy; false after logging why it could not.
    static bool scrubCopy(const std::filesystem::path& copy, const std::vector<Entry>& entries);
    std::filesystem::path listFile() const { return folder_ / pendingListName; }
    // Under list_: the entries as listed (lines that do not read are passed over), and the list
    // replaced by these entries (removed when there are none); the latter throws
    // std::filesystem::filesystem_error.
    std::vector<Entry> listed() const;
    void writeList(const std::vector<Entry>& entries) const;

    std::filesystem::path folder_;
    ContinuousClock& clock_;
    Executor& executor_;
    Duration delay_;
    // Requests not yet answered by a run that began after them; one run goes on while above 0.
    std::atomic<std::int64_t> requests_ = 0;
    // Guards the list file and the two counts below.
    mutable std::mutex list_;
    std::int64_t backupsInProgress_ = 0;
    std::uint64_t backupsEnded_ = 0;
};

} // namespace tavlo
