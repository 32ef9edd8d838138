// Asking for, running and bounding the checkpoints of the write-ahead log.
#include "Platform/Database/BackgroundCheckpointer.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

#include <cassert>
#include <utility>

namespace tavlo {

std::shared_ptr<BackgroundCheckpointer> BackgroundCheckpointer::make(std::filesystem::path path, BackgroundCheckpoints settings,
                                                                     Executor& executor)
{
    return std::shared_ptr<BackgroundCheckpointer>(new BackgroundCheckpointer(std::move(path), settings, executor));
}

BackgroundCheckpointer::BackgroundCheckpointer(std::filesystem::path path, BackgroundCheckpoints settings, Executor& executor)
    : path_(std::move(path)), settings_(settings), executor_(executor)
{
    assert(settings_.pages > 0 && settings_.pages <= settings_.writerPages);
}

BackgroundCheckpointer::~BackgroundCheckpointer() = default;

void BackgroundCheckpointer::committed(Connection& writer, int logPages)
{
    if (logPages < copiedFrames_.load())
        copiedFrames_.store(0);
    const bool overLimitBefore = std::exchange(overLimit_, logPages >= settings_.writerPages);
    // A single large commit (a merge of the full-text index) is handed to a pass first, and a
    // pass that runs is left to copy: the writer steps in only when the log stays over its limit
    // with no pass copying, and then copies what the last pass left.
    if (overLimit_ && overLimitBefore && !running_.load()) {
        // The copies fall behind: the writer copies what is left, between two of its own
        // commits, so that its next write can start the log over.
        const std::lock_guard lock(checkpointing_);
        try {
            copiedFrames_.store(writer.checkpoint(CheckpointMode::passive).copiedFrames);
        } catch (const DatabaseError&) {
            // Another process checkpoints; a later commit tries again.
        }
        return;
    }
    // Over the limit a pass is asked for whatever it would copy, so that what the writer copies
    // itself at a later commit is only what came after that pass.
    if ((logPages - copiedFrames_.load() < settings_.pages && !overLimit_) || requested_.exchange(true))
        return;
    executor_.execute([weak = weak_from_this()] {
        if (const std::shared_ptr<BackgroundCheckpointer> self = weak.lock())
            self->checkpoint();
    });
}

void BackgroundCheckpointer::checkpoint()
{
    // From here on a commit past the threshold asks for another pass, which copies what this one
    // leaves behind.
    requested_.store(false);
    const std::lock_guard lock(checkpointing_);
    running_.store(true);
    const struct Finished {
        std::atomic<bool>& running;
        ~Finished() { running.store(false); }
    } finished{running_};
    try {
        if (!connection_)
            connection_ = Connection::open(path_, ConnectionOptions{});
        copiedFrames_.store(connection_->checkpoint(CheckpointMode::passive).copiedFrames);
    } catch (const DatabaseError&) {
        // Another process checkpoints, or the file cannot be opened now; a later commit asks again.
    }
}

} // namespace tavlo
