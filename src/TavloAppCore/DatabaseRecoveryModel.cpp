#include "TavloAppCore/DatabaseRecoveryModel.h"

#include "TavloSupport/Log.h"

namespace tavlo {

DatabaseRecoveryModel::DatabaseRecoveryModel(DatabaseRecovery::Problem problem,
                                             std::optional<DatabaseRecovery::Backup> backup,
                                             std::optional<DatabaseRecovery> recovery,
                                             std::shared_ptr<const TimeSource> time)
    : problem(problem), backup(std::move(backup)), recovery_(std::move(recovery)), time_(std::move(time))
{
}

Task<std::shared_ptr<DatabaseRecoveryModel>> DatabaseRecoveryModel::make(DatabaseRecovery recovery,
                                                                         std::shared_ptr<const TimeSource> time)
{
    const std::optional<DatabaseRecovery::Problem> problem = co_await recovery.check();
    if (!problem)
        co_return nullptr;
    std::optional<DatabaseRecovery::Backup> backup = co_await recovery.newestIntactBackup();
    co_return std::make_shared<DatabaseRecoveryModel>(*problem, std::move(backup), std::move(recovery),
                                                      std::move(time));
}

Task<DatabaseRecoveryModel::Outcome> DatabaseRecoveryModel::waitForOutcome()
{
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

void DatabaseRecoveryModel::restoreBackup()
{
    if (outcome.get() || !backup || !recovery_)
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
    if (outcome.get() || !recovery_)
        return;
    try {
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
    if (outcome.get())
        return;
    settle(Outcome::quit());
}

void DatabaseRecoveryModel::settle(Outcome settled)
{
    issue.set(std::nullopt);
    outcome.set(settled);
    if (waiter_) {
        waiter_->yield(std::move(settled));
        waiter_.reset();
    }
}

} // namespace tavlo
