/*
 * Turns the outcome of a polkit evaluation into true, false or a SecurityError. Both operations
 * make their own context through the stored maker, so no authentication state passes from one
 * request to the next. A failed evaluation leaves its code or description behind, and the code is
 * then classified, logged and thrown, unless it counts as a cancellation.
 */
#include "TavloSystem/LocalAuthenticator.h"

#include "TavloSystem/AuthenticationContextError.h"
#include "TavloSystem/PolkitAuthenticationContext.h"
#include "TavloSystem/SecurityError.h"

#include <exception>
#include <optional>

namespace tavlo {
namespace {

// What a failed evaluation means: nullopt for "return false", else the error to throw.
std::optional<SecurityError> classify(long code)
{
    using Error = AuthenticationContextError;
    // Choosing the fallback counts as a cancellation too. A code not listed here ends as a
    // failure, so an unfamiliar one is never taken for a cancellation.
    switch (code) {
    case Error::userCancel:
    case Error::userFallback:
    case Error::systemCancel:
    case Error::appCancel:
        return std::nullopt;
    case Error::passcodeNotSet:
    case Error::biometryNotAvailable:
    case Error::companionNotAvailable:
    case Error::notInteractive:
        return SecurityError::authenticationUnavailable();
    default:
        return SecurityError::authenticationFailed();
    }
}

} // namespace

LocalAuthenticator::LocalAuthenticator() : LocalAuthenticator([] { return std::make_unique<PolkitAuthenticationContext>(); })
{
}

LocalAuthenticator::LocalAuthenticator(ContextMaker makeContext)
    : makeContext_(std::move(makeContext)), logger_(Log::logger(Log::Category::privacy))
{
}

Task<AuthenticationAvailability> LocalAuthenticator::availability()
{
    auto context = makeContext_();
    if (context->canEvaluatePolicy(AuthenticationPolicy::deviceOwnerAuthenticationWithBiometrics))
        co_return AuthenticationAvailability::biometricsOrPassword;
    // Asked second because a yes here would report only the password even where biometrics work.
    if (context->canEvaluatePolicy(AuthenticationPolicy::deviceOwnerAuthentication))
        co_return AuthenticationAvailability::passwordOnly;
    co_return AuthenticationAvailability::unavailable;
}

Task<bool> LocalAuthenticator::authenticate(std::string reason)
{
    std::unique_ptr<AuthenticationContext> context = makeContext_();
    if (!context->canEvaluatePolicy(AuthenticationPolicy::deviceOwnerAuthentication))
        throw SecurityError::authenticationUnavailable();
    // Success returns from inside the try, so the code below runs only after a failure.
    std::optional<long> failedCode;
    std::string failedDescription;
    try {
        co_return co_await context->evaluatePolicy(AuthenticationPolicy::deviceOwnerAuthentication, std::move(reason));
    } catch (const AuthenticationContextError& error) {
        failedCode = error.code();
    } catch (const std::exception& error) {
        failedDescription = error.what();
    }
    // Without a code there is nothing to classify, so the error counts as failed authentication.
    if (!failedCode) {
        logger_.error("Authentication failed: {}", publicValue(failedDescription));
        throw SecurityError::authenticationFailed();
    }
    const std::optional<SecurityError> error = classify(*failedCode);
    // A cancellation is not logged: userCancel gives nullopt and so false, while notInteractive is
    // logged and thrown as unavailable.
    if (!error)
        co_return false;
    if (error->kind() == SecurityError::Kind::authenticationUnavailable)
        logger_.error("Authentication unavailable: {}", *failedCode);
    else
        logger_.error("Authentication failed: {}", *failedCode);
    throw *error;
}

} // namespace tavlo
