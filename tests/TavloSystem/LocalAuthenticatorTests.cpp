#include "TavloSystem/LocalAuthenticator.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/AuthenticationContextError.h"
#include "TavloSystem/SecurityError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavlo {
namespace {

struct ContextScript {
    bool biometrics = false;
    bool password = true;
    std::function<bool()> evaluation = [] { return true; };
    int evaluations = 0;
};

class ScriptedContext final : public AuthenticationContext {
public:
    explicit ScriptedContext(ContextScript& script) : script_(script) { }

    bool canEvaluatePolicy(AuthenticationPolicy policy) override
    {
        return policy == AuthenticationPolicy::deviceOwnerAuthentication ? script_.password : script_.biometrics;
    }
    Task<bool> evaluatePolicy(AuthenticationPolicy, std::string) override
    {
        ++script_.evaluations;
        co_return script_.evaluation();
    }

private:
    ContextScript& script_;
};

LocalAuthenticator authenticatorFor(ContextScript& script)
{
    return LocalAuthenticator([&script] { return std::make_unique<ScriptedContext>(script); });
}

TEST(LocalAuthenticator, AvailabilityFollowsThePoliciesTheContextCanEvaluate)
{
    struct Case {
        bool biometrics;
        bool password;
        AuthenticationAvailability expected;
    };
    const Case cases[] = {
        {true, true, AuthenticationAvailability::biometricsOrPassword},
        {false, true, AuthenticationAvailability::passwordOnly},
        {false, false, AuthenticationAvailability::unavailable},
    };
    for (const Case& scenario : cases) {
        ContextScript script{scenario.biometrics, scenario.password};
        EXPECT_EQ(syncWait(authenticatorFor(script).availability()), scenario.expected);
    }
}

TEST(LocalAuthenticator, RefusalsAreSortedIntoCancelledUnavailableAndFailed)
{
    using Error = AuthenticationContextError;
    struct Case {
        long code;
        std::optional<SecurityError> expected; // none: authenticate answers false
    };
    const Case cases[] = {
        {Error::userCancel, std::nullopt},
        {Error::userFallback, std::nullopt},
        {Error::systemCancel, std::nullopt},
        {Error::appCancel, std::nullopt},
        {Error::passcodeNotSet, SecurityError::authenticationUnavailable()},
        {Error::biometryNotAvailable, SecurityError::authenticationUnavailable()},
        {Error::companionNotAvailable, SecurityError::authenticationUnavailable()},
        {Error::notInteractive, SecurityError::authenticationUnavailable()},
        {Error::authenticationFailed, SecurityError::authenticationFailed()},
        {-7, SecurityError::authenticationFailed()},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.code);
        ContextScript script;
        script.evaluation = [code = refusal.code]() -> bool { throw Error(code, "refused"); };
        auto authenticator = authenticatorFor(script);
        if (!refusal.expected) {
            EXPECT_FALSE(syncWait(authenticator.authenticate("Unlock")));
            continue;
        }
        try {
            syncWait(authenticator.authenticate("Unlock"));
            ADD_FAILURE() << "authenticate succeeded";
        } catch (const SecurityError& error) {
            EXPECT_EQ(error, *refusal.expected);
        }
    }
}

TEST(LocalAuthenticator, OtherErrorsFailAndSuccessPassesThrough)
{
    ContextScript script;
    script.evaluation = []() -> bool { throw std::runtime_error("the agent crashed"); };
    EXPECT_THROW(syncWait(authenticatorFor(script).authenticate("Unlock")), SecurityError);

    ContextScript granted;
    EXPECT_TRUE(syncWait(authenticatorFor(granted).authenticate("Unlock")));
}

TEST(LocalAuthenticator, WithoutThePasswordPolicyNoDialogIsShown)
{
    ContextScript script;
    script.password = false;
    try {
        syncWait(authenticatorFor(script).authenticate("Unlock"));
        ADD_FAILURE() << "authenticate succeeded";
    } catch (const SecurityError& error) {
        EXPECT_EQ(error, SecurityError::authenticationUnavailable());
    }
    EXPECT_EQ(script.evaluations, 0);
}

} // namespace
} // namespace tavlo
