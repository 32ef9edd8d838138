/*
 * Turns the choices on the recovery screen into calls on the recovery value and settles one
 * outcome from them. A choice first tests the shared state (outcome, running repair, finished
 * repair) and returns silently when it is not allowed. Restoring and starting empty do their work
 * within the call, while a repair runs in a detached task that reports back on the main executor.
 * Every choice that succeeds ends in settle, which also wakes the waiting launch.
 */
#include "TavloAppCore/DatabaseRecoveryModel.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloSupport/Log.h"

namespace tavlo {

DatabaseRecoveryModel::DatabaseRecoveryModel(DatabaseRecovery::Problem problem, std::optional<DatabaseRecovery::Backup> backup,
                                             std::optional<DatabaseRecovery> recovery, std::shared_ptr<const TimeSource> time,
                                             Executor& main)
    : problem(problem), backup(std::move(backup)), recovery_(std::move(recovery)), time_(std::move(time)), main_(main)
{
    // The folder is tested again after the check that found the problem. It may have become
    // writable in between, and noPermission then gives the screen a reason to show.
    if (problem == DatabaseRecovery::Problem::unwritable && recovery_)
        unwritable = recovery_->writability().value_or(DatabaseRecovery::Unwritable::noPermission);
}

Task<std::shared_ptr<DatabaseRecoveryModel>> DatabaseRecoveryModel::make(DatabaseRecovery recovery, std::shared_ptr<const TimeSource> time,
                                                                         Executor& main)
{
    const std::optional<DatabaseRecovery::Problem> problem = co_await recovery.check();
    if (!problem)
        co_return nullptr;
    // An unwritable library is never replaced: no backup is looked for.
    std::optional<DatabaseRecovery::Backup> backup;
    if (*problem != DatabaseRecovery::Problem::unwritable)
        backup = co_await recovery.newestIntactBackup();
    co_return std::make_shared<DatabaseRecoveryModel>(*problem, std::move(backup), std::move(recovery), std::move(time), main);
}

Task<DatabaseRecoveryModel::Outcome> DatabaseRecoveryModel::waitForOutcome()
{
    // This function is no coroutine, so the waiter is registered during the call, not when the
    // task is first awaited. The task holds the stream, not the model.
    auto [stream, continuation] = AsyncStream<Outcome>::make();
    if (const auto settled = outcome.get())
        continuation.yield(*settled);
    else
        waiter_ = std::move(continuation);
    return nextOutcome(std::move(stream));
}

Task<DatabaseRecoveryModel::Outcome> DatabaseRecoveryModel::nextOutcome(AsyncStream<Outcome> stream)
{
    std::optional<Outcome> next = co_await stream.next();
    co_return next.value_or(Outcome::quit());
}

void DatabaseRecoveryModel::repair()
{
    if (!choosing() || !offersRepair())
        return;
    issue.set(std::nullopt);
    // Set before the task is spawned, so that a second call already finds choosing() false.
    isRepairing.set(true);
    spawnDetached(main_, runRepair(weak_from_this(), *recovery_, time_->now()));
}

Task<void> DatabaseRecoveryModel::runRepair(std::weak_ptr<DatabaseRecoveryModel> weak, DatabaseRecovery recovery, Timestamp now)
{
    // Stays empty when the repair throws. That carries the failure out of the handler, where
    // co_await is not allowed.
    std::optional<LibraryRepair::Result> result;
    try {
        result = co_await recovery.repair(now);
    } catch (const std::exception& error) {
        Log::logger(Log::Category::app).error("Repairing the library failed: {}", publicValue(error.what()));
    }
    const std::shared_ptr<DatabaseRecoveryModel> self = weak.lock();
    if (!self)
        co_return;
    // The repair may resume this coroutine on another thread, so the model's state is touched only
    // after this hop. The strong pointer keeps the model alive across it.
    co_await self->main_.schedule();
    self->isRepairing.set(false);
    if (!result) {
        self->issue.set(UserFacingIssue{UserFacingIssue::Code::unknown, "repairFailed"});
        co_return;
    }
    Log::logger(Log::Category::app)
        .notice("Repaired the library: {} clips came back ({})", publicValue(std::to_string(result->clipsRecovered)),
                publicValue(result->method == LibraryRepair::Method::rebuilt ? "rebuilt" : "salvaged"));
    self->repaired.set(result);
}

void DatabaseRecoveryModel::continueAfterRepair()
{
    // choosing() cannot serve here, since it is false once a repair has succeeded.
    if (outcome.get() || !repaired.get())
        return;
    settle(Outcome::repaired(*repaired.get()));
}

void DatabaseRecoveryModel::tryAgain()
{
    if (!choosing() || problem != DatabaseRecovery::Problem::unwritable)
        return;
    settle(Outcome::retried());
}

bool DatabaseRecoveryModel::repairGaveBackNothing() const
{
    // With 120 clips before and 0 recovered this is true; with 0 before, or with 3 recovered, it
    // is false.
    const std::optional<LibraryRepair::Result> result = repaired.get();
    return result && result->clipsRecovered == 0 && result->clipsBefore != 0;
}

void DatabaseRecoveryModel::restoreBackup()
{
    // A finished repair makes choosing() false; the second half reopens this one choice while
    // nothing is settled.
    const bool canChoose = choosing() || (!outcome.get() && repairGaveBackNothing());
    if (!canChoose || !backup || !recovery_ || problem == DatabaseRecovery::Problem::unwritable)
        return;
    try {
        recovery_->restore(backup->url, time_->now());
    } catch (const std::exception& error) {
        Log::logger(Log::Category::app).error("Restoring the backup failed: {}", publicValue(error.what()));
        issue.set(UserFacingIssue{UserFacingIssue::Code::unknown, "restoreFailed"});
        return;
    }
    settle(Outcome::restored(*backup));
}

void DatabaseRecoveryModel::startEmpty()
{
    if (!choosing() || !recovery_ || problem == DatabaseRecovery::Problem::unwritable)
        return;
    try {
        // With no database file nothing is moved and nothing is thrown, so a missing library also
        // settles as started empty.
        recovery_->moveDamagedAside(time_->now());
    } catch (const std::exception& error) {
        Log::logger(Log::Category::app).error("Setting the damaged library aside failed: {}", publicValue(error.what()));
        issue.set(UserFacingIssue{UserFacingIssue::Code::unknown, "startEmptyFailed"});
        return;
    }
    settle(Outcome::startedEmpty());
}

void DatabaseRecoveryModel::quit()
{
    // A repair that runs finishes first: it moves the library's files at its end.
    if (outcome.get() || isRepairing.get())
        return;
    settle(Outcome::quit());
}

void DatabaseRecoveryModel::settle(Outcome settled)
{
    // Callers have checked that no outcome is set, so this runs once per model. The outcome is
    // stored before the waiter is woken, and later calls of waitForOutcome read the stored one.
    issue.set(std::nullopt);
    outcome.set(settled);
    if (waiter_) {
        waiter_->yield(std::move(settled));
        waiter_.reset();
    }
}

} // namespace tavlo
