// The checkpoints of a pool's write-ahead log, run away from its writer (BackgroundCheckpoints).
//
// The writer's log hook reports the log's size after every commit. Once the frames that no pass
// has copied reach the threshold, a checkpoint is asked of the executor, once until it starts
// (requests made while one runs ask for the next pass, which copies what was committed
// meanwhile). The threshold counts uncopied frames, not the log's size: while writes follow each
// other closely, the log seldom starts over (that needs a complete copy before the next write
// begins), and a rule on its size asked for a pass, and its two flushes to disk, after every
// commit. The checkpoint runs on a connection of its own, opened on first use. A checkpoint that
// fails, or cannot copy every frame because a reader still needs them, is simply asked for again
// by a later commit.
//
// The writer copies the log itself only when the log stays over `writerPages` from one commit to
// the next while no pass copies: a commit over that limit asks for a pass whatever is left to
// copy, a single large commit is handed to a pass first, and the writer never waits for a running
// pass, so the copy it makes is what the last pass left. Nor does it step in after a checkpoint
// that a reader's snapshot kept from copying every frame: once the reader lets go, all that was
// committed meanwhile is left, and a pass copies it instead of the commit that comes next.
//
// Under a steady run of commits a pass never copies the whole log: commits land while it copies,
// so the log never starts over and grows with the run (130 MB over 20,000 copies at 70 a second).
// So a pass that copied all it found is completed in the writer's turn, between two writes, once
// the log has grown by `pages` frames since the last completion: the few frames committed
// meanwhile are copied on the writer's connection, where no commit can land, and the next write
// starts the log over (unless a reader still uses it). Not after every pass: a completion's two
// flushes to disk hold the writer, and the log starts over anyway once a pass finds it copied
// whole, in the first pause of the commits. A pass that a reader's snapshot held back is asked for
// again once a read of the pool ends, so the copy completes as soon as the reader lets go. And a
// commit that leaves frames uncopied below the threshold arms a timer: `maximumLag` later a pass
// copies them, so the database file never lags more than that behind the last commit, and a log
// that is lost (deleted, or not written back before a crash) costs at most that much.
//
// The log the writer writes is the one it opened. Deleted or replaced beside the file while Tavlo
// runs, it stays the writer's, but no connection opened since (nor the next start) finds it:
// their checkpoints read a new, empty log and fail, so commits never reach the database file, and
// a crash loses every one of them. So a pass first checks that the log beside the file is still
// the one the writer opened (`noteLog`); when it is not, it copies nothing and asks the pool
// (`LogLost`) to copy the writer's log into the file and open its connections again, which puts a
// log back on disk.
//
// One checkpoint runs at a time: SQLite refuses a second one at once with SQLITE_BUSY, without
// waiting. So the writer holds background checkpoints off while it runs statements outside a
// transaction (the scrubber's TRUNCATE checkpoint), and a completion in the writer's turn gives way
// to a pass that runs.
#pragma once

#include "Platform/Database/DatabaseConfiguration.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <sys/types.h>

namespace tavlo {

class Connection;
class ContinuousClock;
class Executor;
struct CheckpointProgress;

class BackgroundCheckpointer : public std::enable_shared_from_this<BackgroundCheckpointer> {
public:
    // Runs work on the writer's connection in its turn, between two writes.
    using WriterTurn = std::function<void(std::function<void(Connection&)>)>;
    // Asks the pool, in the writer's turn, to copy the log the writer still holds into the file
    // and open its connections again.
    using LogLost = std::function<void()>;

    // Checkpoints the file at `path` on `executor`, which must outlive the checkpointer or stop
    // first, completes passes through `writerTurn` and reports a lost log through `logLost`.
    // Queued checkpoints and timers hold only a weak reference.
    static std::shared_ptr<BackgroundCheckpointer> make(std::filesystem::path path, BackgroundCheckpoints settings, Executor& executor,
                                                        WriterTurn writerTurn, LogLost logLost);
    ~BackgroundCheckpointer();
    BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
    BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

    // The writer's log hook, on the writer's thread.
    void committed(Connection& writer, int logPages);
    // A read of the pool has ended: a copy that a reader held back may complete now.
    void readEnded();
    // Remembers the log beside the file as the writer's; called once the writer has opened it.
    // Passes compare the log they find with it.
    void noteLog();
    // Whether the log beside the file is gone, or another than the one noted. With checkpoints
    // held off.
    bool logLost() const;
    // A pass, on the calling thread: the executor's, or that of work which waits until the log
    // is short and must not hold the writer while the log is flushed and copied (a checkpoint in
    // the writer's turn did both, and the writes behind it waited). Where the pass left the log,
    // or none when it could not run.
    std::optional<CheckpointProgress> copy();
    // Closes the checkpoints' own connection, waiting for a pass that runs; the next pass opens
    // it again. For a pool that closes every connection to the file.
    void closeConnection();

    // Asks for no pass and no turn of the writer from now on, waiting for a request being made: the
    // pool stops its threads next, and a lag timer firing on the clock's thread, or a pass ending
    // on the executor, must find nothing to ask of them.
    void stop();
    // For a library about to close: no pass copies from now on, and one that copies is
    // interrupted between two frames. On a disk a direct writer saturates, one pass after a backlog
    // of deletions copied for seconds and held the library past the quit; what is left is copied by
    // the last connection's close, or by the next opening.
    void stopCopies();

    // No background checkpoint runs while the returned lock is held; taking it waits for one that
    // runs. The writer may commit while holding it.
    std::unique_lock<std::recursive_mutex> holdOff() { return std::unique_lock(checkpointing_); }

private:
    BackgroundCheckpointer(std::filesystem::path path, BackgroundCheckpoints settings, Executor& executor, WriterTurn writerTurn,
                           LogLost logLost);

    // The log file beside the database file, as the system names it.
    struct LogFile {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const LogFile&) const = default;
    };
    std::optional<LogFile> currentLog() const;

    // Queues a pass unless one is queued already.
    void askForPass();
    void armLagTimer();
    // Hands the pool the log the writer still holds, unless the pool stops.
    void askPoolToRecoverLog();
    void checkpoint();
    // In the writer's turn: copies what the pass before left, unless a pass runs.
    void complete(Connection& writer);
    // Records what a checkpoint, the writer's or a pass, left copied.
    void noteCopied(const CheckpointProgress& progress);
    // Starts writing the log's frames out to disk without waiting for them.
    void startWritingLog() const;

    std::filesystem::path path_;
    BackgroundCheckpoints settings_;
    Executor& executor_;
    WriterTurn writerTurn_;
    LogLost logLost_;
    ContinuousClock& clock_;
    std::atomic<bool> requested_ = false;
    // Guards the executor's use against `stop`.
    std::mutex asking_;
    bool stopped_ = false;
    std::atomic<bool> lagTimerArmed_ = false;
    // While a background pass copies.
    std::atomic<bool> running_ = false;
    // The frames, from the log's start, that the last checkpoint left copied; a log that started
    // over holds fewer frames than that, and none of them copied.
    std::atomic<int> copiedFrames_ = 0;
    // The log's length when a pass last asked the writer to complete its copy; passes only.
    std::atomic<int> completedFrames_ = 0;
    // Whether the last checkpoint stopped short of the log's end, at a reader's snapshot.
    std::atomic<bool> heldBack_ = false;
    // Whether the log was over `writerPages` after the last commit; the writer's thread only.
    bool overLimit_ = false;
    // Held for the whole of every checkpoint, background or the writer's own. Recursive because
    // the writer, holding checkpoints off, can reach its own limit in a commit.
    std::recursive_mutex checkpointing_;
    std::unique_ptr<Connection> connection_; // guarded by checkpointing_
    std::atomic<bool> copiesStopped_ = false;
    // The connection a pass copies with, while it copies; guarded by interrupting_, so that it is
    // not closed while it is interrupted.
    std::mutex interrupting_;
    Connection* copying_ = nullptr;
    std::optional<LogFile> writersLog_; // guarded by checkpointing_
};

} // namespace tavlo
