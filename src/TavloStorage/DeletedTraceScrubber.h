// Deferred removal of what deleted clips leave behind in the library's files.
//
// Secure delete overwrites freed pages of the main file, but the segments of the contentless
// full-text index keep entries of deleted rows until they are merged, and the write-ahead log
// keeps copies of changed pages until it is checkpointed. Shortly after clip content is removed,
// the scrubber merges the index and checkpoints the log in TRUNCATE mode, leaving it empty.
//
// The merge rewrites the whole index: at a million clips 240 MB, which one optimize command wrote
// in a single transaction of 20 s, so the write-ahead log grew to 250 MB and every copy waited.
// So it merges in steps of `mergePagesPerStep` pages, each a write of its own: copies take the
// writer between them and the log is checkpointed between them, and before each step a log past
// `logFramesBeforeStep` frames is emptied first, waiting for readers that hold it (LogBound.h).
// Each step charges the library's background budget, and waits before it while the budget is
// spent (BackgroundBudget.h): after a backlog of deletions the whole index is rewritten over
// minutes, at a small share of one core. Any number of requests within the delay lead to one
// scrub. A failed scrub (a reader still in the log) is logged and retried after the same delay,
// up to five times in a row; after that only a new request tries again. A library about to close
// runs a waiting scrub at once and without the budget's waits, so quitting right after a deletion
// leaves no trace of it behind, but for no longer than `closingMergeLimit`: a merge of five
// million clips that would take a minute is left to the next opening, which the record of the
// scrub owed (below) makes scrub at once.
//
// A scrub owed outlives a crash: the write that removes clip content records it (recordPending)
// as a marker file beside the library, flushed to the disk before that write commits, and only a
// scrub that began after the last such record removes the marker again. A library opened with the
// marker present schedules its scrub at once (TavloDatabase), so what a process killed right after
// a deletion left in the log and the index is gone shortly after the next start.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloStorage/LogBound.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace tavlo {

class BackgroundBudget;
class Connection;
class DatabasePool;

class DeletedTraceScrubber : public std::enable_shared_from_this<DeletedTraceScrubber> {
public:
    static constexpr Duration defaultDelay = Duration::seconds(1);
    static constexpr int maximumFailedAttempts = 5;
    // About 75 ms of the writer at a million clips, which a copy waits for at most.
    static constexpr int mergePagesPerStep = 128;
    static constexpr Duration closingMergeLimit = Duration::seconds(1);

    struct State {
        bool isScheduled = false; // a scrub task is waiting for its delay
        int failedAttempts = 0; // scrubs failed since the last one that succeeded
    };

    // Pending scrubs keep the scrubber (and so the pool) alive until they have run.
    static std::shared_ptr<DeletedTraceScrubber> make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor,
                                                      Duration delay = defaultDelay, int logFramesBeforeStep = LogBound::framesBeforeStep,
                                                      std::shared_ptr<BackgroundBudget> budget = nullptr);
    DeletedTraceScrubber(const DeletedTraceScrubber&) = delete;
    DeletedTraceScrubber& operator=(const DeletedTraceScrubber&) = delete;

    // Asks for a scrub after the delay; returns at once. A scrub already waiting covers the request.
    void schedule();

    // Ends the wait of a scrub asked for and runs it now; later requests and retries are dropped.
    // For the moment before the library closes.
    Task<void> finishBeforeClosing();

    // Merges the full-text index in steps, then checkpoints and truncates the log, on the pool's
    // writer.
    // True on success; false after logging a failure (never throws for a database error).
    Task<bool> scrub();

    State state() const { return state_.copy(); }
    // Whether the library is about to close (finishBeforeClosing was called): bulk work in the
    // background stops at its next step, leaving the rest for the next opening.
    bool isClosing() const { return isClosing_.load(); }

    // Records that a scrub is owed, durably: call inside the write that removes clip content, so
    // the record reaches the disk before that write commits, or just before an immediate scrub.
    // A marker that cannot be written is logged; never throws.
    void recordPending();
    // Whether a scrub recorded as owed has not yet been seen to finish (the marker exists).
    bool isPending() const;
    // The marker: the library file's path with "-purge-pending" appended.
    std::filesystem::path pendingMarker() const;

    // Also runs `companion` inside the first write of the scrub's merge, with the writer's
    // connection, for a follower of the library that keeps copies of its text (set before the
    // first scrub).
    void scrubAlso(std::function<void(Connection&)> companion) { companion_ = std::move(companion); }
    // Empties the log through `holdingOffReads(checkpoint)`, which runs the checkpoint while that
    // follower's own reads of the library are held off: a snapshot still reading from the log
    // makes the checkpoint fail as busy, and a follower rebuilding from a large library reads for
    // minutes. False when a read of the follower runs: the checkpoint then counts as busy (set
    // before the first scrub).
    void checkpointWith(std::function<bool(const std::function<void()>& checkpoint)> holdingOffReads)
    {
        holdingOffReads_ = std::move(holdingOffReads);
    }

private:
    DeletedTraceScrubber(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor, Duration delay,
                         int logFramesBeforeStep, std::shared_ptr<BackgroundBudget> budget);

    // One step of the merge; whether it found work, so that another step may follow.
    static bool mergeStep(Connection& writer);
    // Copies the whole log into the file and truncates it, with the follower's reads held off;
    // DatabaseError (SQLITE_BUSY) while a reader still needs the log.
    void truncateLog(Connection& writer) const;

    // The body of one scheduled task: wait, scrub, count, and reschedule after a failure.
    static Task<void> runScheduled(std::shared_ptr<DeletedTraceScrubber> self);
    // After a scrub that began when `recordsCovered` records were made: removes the marker unless
    // a record came since. On the writer, so no deletion commits in between.
    void settlePending(std::uint64_t recordsCovered);

    std::shared_ptr<DatabasePool> writer_;
    ContinuousClock& clock_;
    Executor& executor_;
    Duration delay_;
    int logFramesBeforeStep_;
    std::shared_ptr<BackgroundBudget> budget_;
    Locked<State> state_;
    // Cancelling it ends the wait of the scheduled scrub; the scrub then belongs to the canceller.
    Locked<TaskHandle> waitingRun_;
    std::atomic<bool> isClosing_ = false;
    // Guards the marker file and the two fields below.
    mutable std::mutex pending_;
    std::uint64_t pendingRecords_ = 0; // records made since the library was opened
    bool markerExists_ = false;
    std::function<void(Connection&)> companion_;
    std::function<bool(const std::function<void()>&)> holdingOffReads_;
};

} // namespace tavlo
