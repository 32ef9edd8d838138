// Asking for, running and bounding the checkpoints of the write-ahead log.
#include "Platform/Database/BackgroundCheckpointer.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cassert>
#include <utility>

namespace tavlo {
namespace {

// How far past its limit the log may grow while the last checkpoint was held back by a reader,
// before the writer copies it itself: further than a reader's snapshot of a few seconds of large
// copies takes it, about 55,000 frames at a million clips.
constexpr int heldBackLimitFactor = 4;

} // namespace

std::shared_ptr<BackgroundCheckpointer> BackgroundCheckpointer::make(std::filesystem::path path, BackgroundCheckpoints settings,
                                                                     Executor& executor, WriterTurn writerTurn, LogLost logLost)
{
    return std::shared_ptr<BackgroundCheckpointer>(
        new BackgroundCheckpointer(std::move(path), settings, executor, std::move(writerTurn), std::move(logLost)));
}

BackgroundCheckpointer::BackgroundCheckpointer(std::filesystem::path path, BackgroundCheckpoints settings, Executor& executor,
                                               WriterTurn writerTurn, LogLost logLost)
    : path_(std::move(path)), settings_(settings), executor_(executor), writerTurn_(std::move(writerTurn)), logLost_(std::move(logLost)),
      clock_(settings.clock ? *settings.clock : SystemContinuousClock::shared())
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
    // with no pass copying, and then copies what the last pass left. After a checkpoint that a
    // reader held back, what is left is everything since the reader's snapshot, seconds of
    // commits once that reader lets go; a pass copies it, and the writer steps in at a later
    // commit for what that pass leaves. The writer's own copy could not have gone past the reader
    // either. Only a log past `heldBackLimitFactor` times the limit, which passes that do not run
    // would leave, the writer copies whatever the last checkpoint met.
    const bool leftToPasses = heldBack_.load() && logPages < heldBackLimitFactor * settings_.writerPages;
    if (overLimit_ && overLimitBefore && !running_.load() && !leftToPasses) {
        // The copies fall behind: the writer copies what is left, between two of its own
        // commits, so that its next write can start the log over.
        const std::lock_guard lock(checkpointing_);
        try {
            noteCopied(writer.checkpoint(CheckpointMode::passive));
        } catch (const DatabaseError&) {
            // Another process checkpoints; a later commit tries again.
        }
        return;
    }
    // Over the limit a pass is asked for whatever it would copy, so that what the writer copies
    // itself at a later commit is only what came after that pass.
    if (logPages - copiedFrames_.load() < settings_.pages && !overLimit_) {
        if (logPages > copiedFrames_.load())
            armLagTimer();
        return;
    }
    askForPass();
}

void BackgroundCheckpointer::askForPass()
{
    const std::lock_guard lock(asking_);
    if (stopped_ || requested_.exchange(true))
        return;
    executor_.execute([weak = weak_from_this()] {
        if (const std::shared_ptr<BackgroundCheckpointer> self = weak.lock())
            self->checkpoint();
    });
}

void BackgroundCheckpointer::armLagTimer()
{
    if (lagTimerArmed_.exchange(true))
        return;
    clock_.scheduleAt(clock_.now() + settings_.maximumLag, [weak = weak_from_this()] {
        if (const std::shared_ptr<BackgroundCheckpointer> self = weak.lock()) {
            self->lagTimerArmed_.store(false);
            self->askForPass();
        }
    });
}

void BackgroundCheckpointer::stop()
{
    const std::lock_guard lock(asking_);
    stopped_ = true;
}

void BackgroundCheckpointer::stopCopies()
{
    copiesStopped_.store(true);
    const std::lock_guard lock(interrupting_);
    if (copying_ != nullptr)
        copying_->interrupt();
}

void BackgroundCheckpointer::readEnded()
{
    if (heldBack_.load())
        askForPass();
}

std::optional<BackgroundCheckpointer::LogFile> BackgroundCheckpointer::currentLog() const
{
    struct stat status { };
    if (::stat((path_.string() + "-wal").c_str(), &status) != 0)
        return std::nullopt;
    return LogFile{status.st_dev, status.st_ino};
}

void BackgroundCheckpointer::noteLog()
{
    const std::lock_guard lock(checkpointing_);
    writersLog_ = currentLog();
}

bool BackgroundCheckpointer::logLost() const
{
    // A writer whose log was not on disk as it was noted has nothing to compare with.
    return writersLog_ && currentLog() != writersLog_;
}

void BackgroundCheckpointer::closeConnection()
{
    const std::lock_guard lock(checkpointing_);
    connection_.reset();
}

void BackgroundCheckpointer::complete(Connection& writer)
{
    const std::unique_lock lock(checkpointing_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    try {
        noteCopied(writer.checkpoint(CheckpointMode::passive));
    } catch (const DatabaseError&) {
        // Another process checkpoints; the next pass completes.
    }
}

void BackgroundCheckpointer::askPoolToRecoverLog()
{
    const std::lock_guard lock(asking_);
    if (!stopped_)
        logLost_();
}

void BackgroundCheckpointer::checkpoint()
{
    // From here on a commit past the threshold asks for another pass, which copies what this one
    // leaves behind.
    requested_.store(false);
    const std::optional<CheckpointProgress> progress = copy();
    if (!progress || progress->copiedFrames < progress->logFrames)
        return;
    // Completed once the log has grown by a pass's threshold since the last completion (a log
    // that started over counts from its start); until then the log starts over after a later pass
    // that finds it copied whole, once the commits pause. A completion costs the writer two
    // flushes to disk, which a write arriving meanwhile waits for, and while readers kept the log
    // from starting over every pass asked for one: beside a busy disk they were most of a copy's
    // wait for the writer. What was committed during this pass is copied within the lag all the
    // same.
    const int frames = copiedFrames_.load();
    const int completedAt = completedFrames_.load();
    if (frames - (frames >= completedAt ? completedAt : 0) < settings_.pages)
        return;
    completedFrames_.store(frames);
    // What was committed while this pass copied is copied between two writes, so that the next
    // write starts the log over. Asked once the pass has let go of the checkpoints, and only of a
    // pool that still runs its writer.
    const std::lock_guard lock(asking_);
    if (stopped_)
        return;
    writerTurn_([weak = weak_from_this()](Connection& writer) {
        if (const std::shared_ptr<BackgroundCheckpointer> self = weak.lock())
            self->complete(writer);
    });
}

std::optional<CheckpointProgress> BackgroundCheckpointer::copy()
{
    const std::lock_guard lock(checkpointing_);
    running_.store(true);
    const struct Finished {
        std::atomic<bool>& running;
        ~Finished() { running.store(false); }
    } finished{running_};
    if (logLost()) {
        // Opened now, the pass's connection would create an empty log beside the file, and copy
        // nothing from it. The writer copies its own; a pass after the lag finds the log back,
        // or asks again if the writer could not copy yet.
        askPoolToRecoverLog();
        armLagTimer();
        return std::nullopt;
    }
    if (copiesStopped_.load())
        return std::nullopt;
    CheckpointProgress progress;
    try {
        if (!connection_)
            connection_ = Connection::open(path_, ConnectionOptions{});
        {
            const std::lock_guard lock(interrupting_);
            copying_ = connection_.get();
        }
        const struct Copied {
            BackgroundCheckpointer& self;
            ~Copied()
            {
                const std::lock_guard lock(self.interrupting_);
                self.copying_ = nullptr;
            }
        } copied{*this};
        // Interrupted before it began, the checkpoint does not begin.
        if (copiesStopped_.load())
            return std::nullopt;
        progress = connection_->checkpoint(CheckpointMode::passive);
    } catch (const DatabaseError&) {
        // Another process checkpoints, or the file cannot be opened now; a later commit asks again.
        return std::nullopt;
    }
    noteCopied(progress);
    if (heldBack_.load()) {
        startWritingLog();
        // A reader outside the pool (another process, the integrity check) is not heard ending:
        // the copy is tried again once the lag has passed, commits or not.
        armLagTimer();
    }
    return progress;
}

// While a reader holds the copies back, a pass flushes nothing, and the frames committed meanwhile
// wait in memory for the pass after the reader, which flushes them all at once: tens of megabytes,
// behind which every small flush of the process (a blob's, its folder's) waits its turn at the
// disk. Their write-out is started now, without waiting for it, so that it is spread over the
// commits and the later flush finds little left to write. Where it cannot start, that flush
// writes them, as it would have anyway.
void BackgroundCheckpointer::startWritingLog() const
{
    const FileDescriptor log = FileDescriptor::open(path_.string() + "-wal", O_RDONLY);
    if (log.isOpen())
        ::sync_file_range(log.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void BackgroundCheckpointer::noteCopied(const CheckpointProgress& progress)
{
    assert(progress.copiedFrames <= progress.logFrames);
    copiedFrames_.store(progress.copiedFrames);
    heldBack_.store(progress.copiedFrames < progress.logFrames);
}

} // namespace tavlo
