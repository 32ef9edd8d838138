// Scheduling, retrying and running the scrub of deleted traces.
#include "TavloStorage/DeletedTraceScrubber.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "Platform/Files/DurableFile.h"
#include "TavloStorage/BackgroundBudget.h"
#include "TavloSupport/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace tavlo {

std::shared_ptr<DeletedTraceScrubber> DeletedTraceScrubber::make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock,
                                                                 Executor& executor, Duration delay, int logFramesBeforeStep,
                                                                 std::shared_ptr<BackgroundBudget> budget)
{
    return std::shared_ptr<DeletedTraceScrubber>(
        new DeletedTraceScrubber(std::move(writer), clock, executor, delay, logFramesBeforeStep, std::move(budget)));
}

DeletedTraceScrubber::DeletedTraceScrubber(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor, Duration delay,
                                           int logFramesBeforeStep, std::shared_ptr<BackgroundBudget> budget)
    : writer_(std::move(writer)), clock_(clock), executor_(executor), delay_(delay), logFramesBeforeStep_(logFramesBeforeStep),
      budget_(std::move(budget))
{
    assert(writer_);
    std::error_code unreadable;
    markerExists_ = std::filesystem::exists(std::filesystem::symlink_status(pendingMarker(), unreadable));
}

std::filesystem::path DeletedTraceScrubber::pendingMarker() const
{
    std::filesystem::path marker = writer_->path();
    marker += "-purge-pending";
    return marker;
}

bool DeletedTraceScrubber::isPending() const
{
    std::lock_guard lock(pending_);
    return markerExists_;
}

void DeletedTraceScrubber::recordPending()
{
    std::lock_guard lock(pending_);
    ++pendingRecords_;
    if (markerExists_)
        return;
    try {
        replaceFileDurably(pendingMarker(), std::string_view());
        markerExists_ = true;
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).error("A scrub owed could not be recorded: {}", publicValue(error.code().message()));
    }
}

void DeletedTraceScrubber::settlePending(std::uint64_t recordsCovered)
{
    std::lock_guard lock(pending_);
    if (!markerExists_ || pendingRecords_ != recordsCovered)
        return;
    std::error_code failure;
    std::filesystem::remove(pendingMarker(), failure);
    markerExists_ = failure.value() != 0;
}

void DeletedTraceScrubber::schedule()
{
    if (isClosing_)
        return;
    const bool startsTask = state_.withLock([](State& state) {
        if (state.isScheduled)
            return false;
        state.isScheduled = true;
        return true;
    });
    if (!startsTask)
        return;
    TaskHandle run = spawn(executor_, runScheduled(shared_from_this()));
    waitingRun_.withLock([&run](TaskHandle& waiting) {
        // The run before this one is past its wait, and cancelling it now would mean nothing.
        waiting.detach();
        waiting = std::move(run);
    });
}

Task<void> DeletedTraceScrubber::runScheduled(std::shared_ptr<DeletedTraceScrubber> self)
{
    // A wait cut short means the library is closing and its scrub already runs.
    if (!co_await self->clock_.sleep(self->delay_))
        co_return;
    // From here on a new request schedules another scrub, so deletions made while this one runs
    // are scrubbed too.
    self->state_.withLock([](State& state) { state.isScheduled = false; });

    const bool succeeded = co_await self->scrub();
    const bool retries = self->state_.withLock([succeeded](State& state) {
        if (succeeded) {
            state.failedAttempts = 0;
            return false;
        }
        ++state.failedAttempts;
        return state.failedAttempts < maximumFailedAttempts;
    });
    if (retries)
        self->schedule();
}

Task<void> DeletedTraceScrubber::finishBeforeClosing()
{
    isClosing_ = true;
    // Its own scrub empties the log in the writer's turn; a copy in the background that met a
    // busy disk would hold the library past the quit.
    writer_->stopBackgroundCheckpoints();
    const bool wasWaiting = state_.withLock([](State& state) { return std::exchange(state.isScheduled, false); });
    waitingRun_.withLock([](TaskHandle& waiting) { waiting.cancel(); });
    if (wasWaiting)
        co_await scrub();
}

bool DeletedTraceScrubber::mergeStep(Connection& writer)
{
    const std::int64_t before = writer.totalChanges();
    // A negative page count merges every segment, whatever its level, as the index's optimize
    // does, but stops after about that many pages; the next command goes on where it stopped.
    writer.execute("INSERT INTO clip_search(clip_search, rank) VALUES ('merge', ?)", -mergePagesPerStep);
    // The command is one change of its own; the pages it wrote are the rest.
    return writer.totalChanges() - before > 1;
}

void DeletedTraceScrubber::truncateLog(Connection& writer) const
{
    const std::function<void()> checkpoint = [&writer] { writer.checkpoint(CheckpointMode::truncate); };
    if (!holdingOffReads_) {
        checkpoint();
        return;
    }
    if (!holdingOffReads_(checkpoint))
        throw DatabaseError(SQLITE_BUSY, "The checkpoint of the write-ahead log waits for a read of the relevance index");
}

Task<bool> DeletedTraceScrubber::scrub()
{
    bool succeeded = true;
    try {
        // What was recorded before this point is what this scrub covers: read on the writer, so no
        // deletion is between its record and its commit.
        std::uint64_t recordsCovered = 0;
        // Merging every segment drops the index entries of deleted rows, a step per write.
        bool merging = co_await writer_->write([this, &recordsCovered](Connection& connection) {
            const BackgroundBudget::Charge charge(budget_.get());
            {
                std::lock_guard lock(pending_);
                recordsCovered = pendingRecords_;
            }
            const bool merged = mergeStep(connection);
            if (companion_)
                companion_(connection);
            return merged;
        });
        std::optional<Duration> mergesUntil;
        bool cutShort = false;
        while (merging && !cutShort) {
            // A library about to close does not wait for its readers, nor for the budget: its own
            // scrub runs now, for as long as a quit allows.
            if (isClosing_.load()) {
                if (!mergesUntil)
                    mergesUntil = clock_.now() + closingMergeLimit;
                cutShort = clock_.now() >= *mergesUntil;
                if (cutShort)
                    break;
            } else if (budget_) {
                // Looked at again at least every second: a library that starts closing goes on at once.
                // A cancelled task (the quit ended it) leaves the merge owed.
                for (Duration wait = budget_->waitBeforeStep(); wait > Duration::zero() && !isClosing_.load() && !cutShort;
                     wait = budget_->waitBeforeStep())
                    cutShort = !co_await clock_.sleep(std::min(wait, closingMergeLimit));
                if (cutShort)
                    break;
            }
            co_await LogBound::waitBeforeStep(
                writer_, clock_, logFramesBeforeStep_, [this](Connection& connection) { truncateLog(connection); },
                [this] { return isClosing_.load(); });
            merging = co_await writer_->write([this](Connection& connection) {
                const BackgroundBudget::Charge charge(budget_.get());
                return mergeStep(connection);
            });
        }
        // Copies every frame into the main file and resets the log to zero bytes; a reader still
        // in the log makes it fail as busy. A merge left unfinished stays owed.
        co_await writer_->writeWithoutTransaction([this, recordsCovered, merged = !merging && !cutShort](Connection& connection) {
            truncateLog(connection);
            if (merged)
                settlePending(recordsCovered);
        });
        if (merging || cutShort)
            Log::logger(Log::Category::storage).notice("The merge of the search index after deletions is left to the next opening");
    } catch (const DatabaseError&) {
        succeeded = false;
    }
    if (!succeeded)
        Log::logger(Log::Category::storage).notice("Scrubbing deleted clips from the database files deferred");
    co_return succeeded;
}

} // namespace tavlo
