// Asking for, running and bounding the checkpoints of the write-ahead log.
#include "Platform/Database/BackgroundCheckpointer.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

#include <cassert>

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
    if (logPages >= settings_.writerPages) {
        // The copies fall behind: the writer copies what is left, between two of its own
        // commits, so that its next write can start the log over.
        const std::lock_guard lock(running_);
        try {
            writer.checkpoint(CheckpointMode::passive);
        } catch (const DatabaseError&) {
            // Another process checkpoints; a later commit tries again.
        }
        return;
    }
    if (logPages < settings_.pages || requested_.exchange(true))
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
    const std::lock_guard lock(running_);
    try {
        if (!connection_)
            connection_ = Connection::open(path_, ConnectionOptions{});
        connection_->checkpoint(CheckpointMode::passive);
    } catch (const DatabaseError&) {
        // Another process checkpoints, or the file cannot be opened now; a later commit asks again.
    }
}

} // namespace tavlo
