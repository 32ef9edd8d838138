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
// One checkpoint runs at a time: SQLite refuses a second one at once with SQLITE_BUSY, without
// waiting. So the writer holds background checkpoints off while it runs statements outside a
// transaction (the scrubber's TRUNCATE checkpoint).
#pragma once

#include "Platform/Database/DatabaseConfiguration.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

namespace tavlo {

class Connection;
class Executor;
struct CheckpointProgress;

class BackgroundCheckpointer : public std::enable_shared_from_this<BackgroundCheckpointer> {
public:
    // Checkpoints the file at `path` on `executor`, which must outlive the checkpointer or stop
    // first. Queued checkpoints hold only a weak reference.
    static std::shared_ptr<BackgroundCheckpointer> make(std::filesystem::path path, BackgroundCheckpoints settings,
                                                        Executor& executor);
    ~BackgroundCheckpointer();
    BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
    BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

    // The writer's log hook, on the writer's thread.
    void committed(Connection& writer, int logPages);

    // No background checkpoint runs while the returned lock is held; taking it waits for one that
    // runs. The writer may commit while holding it.
    std::unique_lock<std::recursive_mutex> holdOff() { return std::unique_lock(checkpointing_); }

private:
    BackgroundCheckpointer(std::filesystem::path path, BackgroundCheckpoints settings, Executor& executor);

    void checkpoint();
    // Records what a checkpoint, the writer's or a pass, left copied.
    void noteCopied(const CheckpointProgress& progress);
    // Starts writing the log's frames out to disk without waiting for them.
    void startWritingLog() const;

    std::filesystem::path path_;
    BackgroundCheckpoints settings_;
    Executor& executor_;
    std::atomic<bool> requested_ = false;
    // While a background pass copies.
    std::atomic<bool> running_ = false;
    // The frames, from the log's start, that the last checkpoint left copied; a log that started
    // over holds fewer frames than that, and none of them copied.
    std::atomic<int> copiedFrames_ = 0;
    // Whether the last checkpoint stopped short of the log's end, at a reader's snapshot.
    std::atomic<bool> heldBack_ = false;
    // Whether the log was over `writerPages` after the last commit; the writer's thread only.
    bool overLimit_ = false;
    // Held for the whole of every checkpoint, background or the writer's own. Recursive because
    // the writer, holding checkpoints off, can reach its own limit in a commit.
    std::recursive_mutex checkpointing_;
    std::unique_ptr<Connection> connection_; // guarded by checkpointing_
};

} // namespace tavlo
