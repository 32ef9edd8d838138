#include "TavloAppCore/AppLockModel.h"

#include "TavloAppCore/HandledFailureLog.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/SecurityError.h"

namespace tavlo {

AppLockModel::AppLockModel(bool isLocked, AuthenticationAvailability availability, MainExecutor& main, Executor& authenticationExecutor,
                           Links links)
    : isLocked(isLocked), availability(availability), authenticator(std::move(links.authenticator)),
      preferences(std::move(links.preferences)), time(std::move(links.time)), main_(main), authenticationExecutor_(authenticationExecutor)
{
}

bool AppLockModel::isEnabled() const
{
    return preferences && preferences->appLockEnabled.get();
}

std::optional<Timestamp> AppLockModel::now() const
{
    if (!time)
        return std::nullopt;
    return time->now();
}

bool AppLockModel::isLockedNow()
{
    if (!isEnabled())
        return false;
    const std::optional<Duration> inactivity = interval(preferences->appLockTimeout.get());
    const std::optional<Timestamp> current = now();
    if (!isLocked.get() && inactivity && lastActivity_ && current && *current >= lastActivity_->advancedSaturating(*inactivity))
        lock();
    return isLocked.get();
}

void AppLockModel::noteActivity()
{
    if (isLockedNow())
        return;
    lastActivity_ = now();
}

void AppLockModel::lock()
{
    isLocked.set(true);
}

void AppLockModel::lockNow()
{
    if (isEnabled())
        lock();
}

ActionResult AppLockModel::refuse(const std::string& detail)
{
    UserFacingIssue refused{UserFacingIssue::Code::authenticationFailed, detail};
    issue.set(refused);
    return ActionResult::failed(std::move(refused));
}

void AppLockModel::markUnlocked()
{
    isLocked.set(false);
    issue.set(std::nullopt);
}

Task<ActionResult> AppLockModel::unlock(std::string reason)
{
    co_await main_.schedule();
    if (!isEnabled()) {
        markUnlocked();
        co_return ActionResult::done();
    }
    const Outcome outcome = co_await authenticate(std::move(reason));
    if (!outcome.authenticated)
        co_return refuse(outcome.refusal);
    markUnlocked();
    lastActivity_ = now();
    co_return ActionResult::done();
}

Task<bool> AppLockModel::ensureUnlocked(std::string reason)
{
    co_await main_.schedule();
    if (!isEnabled())
        co_return true;
    if (isLockedNow()) {
        const ActionResult result = co_await unlock(std::move(reason));
        co_return result.isDone();
    }
    lastActivity_ = now();
    co_return true;
}

Task<ActionResult> AppLockModel::setEnabled(bool enabled, std::string reason)
{
    co_await main_.schedule();
    if (!preferences || enabled == preferences->appLockEnabled.get())
        co_return ActionResult::done();
    if (enabled) {
        // A lock nobody can open would lock the user out of the library for good.
        const AuthenticationAvailability available = co_await refreshAvailability();
        if (available == AuthenticationAvailability::unavailable)
            co_return refuse("unavailable");
        preferences->appLockEnabled.set(true);
        lastActivity_ = now();
        co_return ActionResult::done();
    }
    const Outcome outcome = co_await authenticate(std::move(reason));
    if (!outcome.authenticated)
        co_return refuse(outcome.refusal);
    preferences->appLockEnabled.set(false);
    markUnlocked();
    co_return ActionResult::done();
}

Task<AppLockModel::Outcome> AppLockModel::authenticate(std::string reason)
{
    co_await main_.schedule();
    if (pendingAuthentication_) {
        // A copy keeps the prompt's task alive while this caller waits for it.
        const PendingAuthentication pending = *pendingAuthentication_;
        co_await pending.task.join();
        co_return pending.outcome->value_or(Outcome::refused("failed"));
    }
    if (!authenticator)
        co_return Outcome::refused("unavailable");
    auto outcome = std::make_shared<std::optional<Outcome>>();
    const PendingAuthentication pending{
        JoinableTask::start(main_, prompt(authenticator, &authenticationExecutor_, std::move(reason), outcome)), outcome};
    pendingAuthentication_ = pending;
    co_await pending.task.join();
    pendingAuthentication_.reset();
    co_return outcome->value_or(Outcome::refused("failed"));
}

Task<void> AppLockModel::prompt(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor, std::string reason,
                                std::shared_ptr<std::optional<Outcome>> outcome)
{
    *outcome = co_await askUser(std::move(authenticator), executor, std::move(reason));
}

Task<AppLockModel::Outcome> AppLockModel::askUser(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor, std::string reason)
{
    co_await executor->schedule();
    std::optional<Outcome> answer;
    try {
        const bool authenticated = co_await authenticator->authenticate(std::move(reason));
        answer = authenticated ? Outcome::success() : Outcome::refused("cancelled");
    } catch (const SecurityError& error) {
        const bool unavailable = error.kind() == SecurityError::Kind::authenticationUnavailable;
        answer = Outcome::refused(unavailable ? "unavailable" : "failed");
    } catch (...) {
        logHandledFailure(Log::Category::privacy, "Authentication failed unexpectedly; the lock stays as it was");
        answer = Outcome::refused("failed");
    }
    co_return *answer;
}

Task<AuthenticationAvailability> AppLockModel::refreshAvailability()
{
    co_await main_.schedule();
    AuthenticationAvailability available = AuthenticationAvailability::unavailable;
    if (authenticator)
        available = co_await askAvailability(authenticator, &authenticationExecutor_);
    availability.set(available);
    co_return available;
}

Task<AuthenticationAvailability> AppLockModel::askAvailability(std::shared_ptr<UserAuthenticating> authenticator, Executor* executor)
{
    co_await executor->schedule();
    co_return co_await authenticator->availability();
}

} // namespace tavlo
