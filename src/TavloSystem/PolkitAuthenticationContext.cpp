/*
 * Runs polkit's check for one action in two ways: a quick one that may not ask the user, and a
 * long one that may. Each call builds its own PolkitAuthority from the stored bus address.
 * canEvaluatePolicy blocks its caller for the quick check and reads a D-Bus error as false, while
 * evaluatePolicy moves to the blocking executor first and turns D-Bus errors and refusals into
 * AuthenticationContextError.
 */
#include "TavloSystem/PolkitAuthenticationContext.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/PolkitAuthority.h"
#include "TavloSystem/AuthenticationContextError.h"

namespace tavlo {
namespace {

// Reading the answer without asking the user is quick; asking waits for a person.
const Duration checkTimeout = Duration::seconds(5);
const Duration authenticationTimeout = Duration::minutes(5);

} // namespace

PolkitAuthenticationContext::PolkitAuthenticationContext(std::string busAddress)
    : PolkitAuthenticationContext(std::move(busAddress), ThreadPool::shared())
{
}

PolkitAuthenticationContext::PolkitAuthenticationContext(std::string busAddress, Executor& blockingExecutor)
    : busAddress_(std::move(busAddress)), blockingExecutor_(blockingExecutor)
{
}

bool PolkitAuthenticationContext::canEvaluatePolicy(AuthenticationPolicy policy)
{
    if (policy != AuthenticationPolicy::deviceOwnerAuthentication)
        return false;
    try {
        const auto result = PolkitAuthority(busAddress_).check(actionID, false, checkTimeout);
        // A challenge counts as available: polkit would ask the user first, which this check
        // forbids with its false argument.
        return result.authorized || result.challenge;
    } catch (const DBusError&) {
        return false;
    }
}

Task<bool> PolkitAuthenticationContext::evaluatePolicy(AuthenticationPolicy policy, std::string localizedReason)
{
    if (policy != AuthenticationPolicy::deviceOwnerAuthentication)
        throw AuthenticationContextError(AuthenticationContextError::biometryNotAvailable, "Polkit cannot ask for biometrics alone");
    // The check can hold its thread for up to five minutes while a person answers, so the
    // coroutine leaves the caller's thread before it starts.
    co_await blockingExecutor_.schedule();
    PolkitAuthority::Result result;
    try {
        result = PolkitAuthority(busAddress_).check(actionID, true, authenticationTimeout, localizedReason);
    } catch (const DBusError& error) {
        if (error.name() == "org.freedesktop.PolicyKit1.Error.Cancelled")
            throw AuthenticationContextError(AuthenticationContextError::appCancel, error.what());
        if (error.isServiceMissing() || error.isDisconnected())
            throw AuthenticationContextError(AuthenticationContextError::notInteractive, error.what());
        throw AuthenticationContextError(AuthenticationContextError::authenticationFailed, error.what());
    }
    if (result.authorized)
        co_return true;
    if (result.dismissed)
        throw AuthenticationContextError(AuthenticationContextError::userCancel, "The user dismissed the dialog");
    // Reached when polkit answered without authorising and without a dismissal; a refusal is thus
    // an exception, and false is never returned.
    throw AuthenticationContextError(AuthenticationContextError::authenticationFailed, "Polkit did not authorise");
}

} // namespace tavlo
